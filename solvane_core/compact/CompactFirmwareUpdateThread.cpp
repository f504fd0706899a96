/*
 * Creates the upload job for one model and firmware path and hands it over to the worker-thread
 * base, which runs it.
 */
#include "CompactFirmwareUpdateThread.h"

namespace Solvane
{
CompactFirmwareUpdateThread::CompactFirmwareUpdateThread (AppEnvironment* environment, Device* device, const CompactModel& model,
                                                          const juce::String& path, const juce::String& title)
    : CompactWorkerThread (title, false, std::make_unique<CompactFirmwareUpdateJob> (environment, device, model, path))
{
}
} // namespace Solvane
