/*
 * Creates the upload job for one firmware file and gives its ownership to the WorkerThread base,
 * which runs it.
 */
#include "BelugaFirmwareUpdateThreadV010000.h"

namespace Solvane
{
BelugaFirmwareUpdateThreadV010000::BelugaFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                      const juce::String& path)
    : WorkerThread ("Firmware Update", false, std::make_unique<BelugaFirmwareUpdateJob> (environment, device, path))
{
}
} // namespace Solvane
