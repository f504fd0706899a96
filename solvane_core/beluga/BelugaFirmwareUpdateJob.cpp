#include "BelugaFirmwareUpdateJob.h"
#include "BelugaMessages.h"

namespace Solvane
{
namespace
{
// Counted in bytes: a count of whole chunks says nothing for files below one chunk.
const ChunkedFirmwareUpdateJob::Format belugaFormat {
    BelugaFirmwareUpdateJob::chunkSize,
    Beluga::firmwareStartCommand,
    Beluga::firmwareContinueCommand,
    Beluga::firmwareEndCommand,
    &Beluga::createSysExMessage,
    "BelugaFirmwareUpdateThreadV010000",
    ChunkedFirmwareUpdateJob::Progress::bytes
};
} // namespace

BelugaFirmwareUpdateJob::BelugaFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& pathToUse)
    : ChunkedFirmwareUpdateJob (environmentToUse, deviceToUse, belugaFormat, pathToUse)
{
}

BelugaFirmwareUpdateJob::~BelugaFirmwareUpdateJob() = default;
} // namespace Solvane
