/*
 * Creates the upload job and hands its ownership to the worker thread; getUpdateJob's cast relies
 * on this job type.
 */
#include "HeronFirmwareUpdateThreadV010000.h"

namespace Solvane
{
HeronFirmwareUpdateThreadV010000::HeronFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                    const juce::String& path, const juce::String& title)
    : WorkerThread (title, false, std::make_unique<HeronFirmwareUpdateJob> (environment, device, path))
{
}
} // namespace Solvane
