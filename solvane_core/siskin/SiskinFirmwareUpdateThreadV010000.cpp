/*
 * Creates the upload job and gives the worker its ownership; getUploadJob() relies on it being a
 * SiskinFirmwareUpdateJob.
 */
#include "SiskinFirmwareUpdateThreadV010000.h"

namespace Solvane
{
SiskinFirmwareUpdateThreadV010000::SiskinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                      const juce::String& path)
    : WorkerThread ("Firmware Update", false, std::make_unique<SiskinFirmwareUpdateJob> (environment, device, path))
{
}
} // namespace Solvane
