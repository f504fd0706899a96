/*
 * Supplies the chunked upload with what is particular to the Siskin: chunk size, the three
 * commands, the message builder, a name and the progress mode. The sending itself is left to the
 * base class.
 */
#include "SiskinFirmwareUpdateJob.h"
#include "SiskinMessages.h"

namespace Solvane
{
namespace
{
const ChunkedFirmwareUpdateJob::Format siskinFormat {
    SiskinFirmwareUpdateJob::chunkSize,
    Siskin::firmwareStartCommand,
    Siskin::firmwareContinueCommand,
    Siskin::firmwareEndCommand,
    &Siskin::createSysExMessage,
    "SiskinFirmwareUpdateThreadV010000",
    ChunkedFirmwareUpdateJob::Progress::messages
};
} // namespace

SiskinFirmwareUpdateJob::SiskinFirmwareUpdateJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& pathToUse)
    : ChunkedFirmwareUpdateJob (environmentToUse, deviceToUse, siskinFormat, pathToUse)
{
}

SiskinFirmwareUpdateJob::~SiskinFirmwareUpdateJob() = default;
} // namespace Solvane
