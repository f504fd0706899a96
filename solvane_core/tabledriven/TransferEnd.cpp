/*
 * Closes a transfer in a fixed order: the outcome is recorded on the device and a shortfall made
 * known, and after that the job may start again or the device becomes ready. Both ends share that
 * last step, and its answer becomes their return value.
 */
#include "TransferEnd.h"
#include "common/UserPrompts.h"

namespace Solvane::TableDriven
{
bool TransferEnd::finishWrite (Device* device, const juce::String& logSource, const juce::String& shortfall,
                               const std::function<bool()>& startAgain)
{
    if (device == nullptr)
        return false;

    const bool complete = shortfall.isEmpty();
    device->setUpdated (complete);

    if (! complete)
    {
        juce::Logger::writeToLog (logSource + ": " + shortfall);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Loading Incomplete", shortfall, "OK");
    }

    return startAgainOrEnd (*device, startAgain);
}

bool TransferEnd::finishRead (Device* device, const juce::String& logSource, const SyncEnding::Shortfall& shortfall,
                              const std::function<bool()>& startAgain)
{
    if (device == nullptr)
        return false;

    // What went unread, counted by the values' record: the box says what the page's note and a save say.
    auto counted = shortfall;
    SyncEnding::countByRecord (counted, *device);
    SyncEnding::finish (*device, counted, logSource);
    return startAgainOrEnd (*device, startAgain);
}

bool TransferEnd::startAgainOrEnd (Device& device, const std::function<bool()>& startAgain)
{
    // An empty function counts as no restart. When the job does restart, the status is left alone,
    // so the device is not marked ready in mid-job.
    if (startAgain != nullptr && startAgain())
        return true;

    device.setStatus (DEVICE_READY);
    return false;
}
} // namespace Solvane::TableDriven
