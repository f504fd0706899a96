#include "TransferEnd.h"
#include "common/UserPrompts.h"

namespace Solvane::TableDriven
{
bool TransferEnd::finish (Device* device, bool readDirection, const juce::String& logSource, const juce::String& shortfall,
                          const std::function<bool()>& startAgain)
{
    if (device == nullptr)
        return false;

    const bool complete = shortfall.isEmpty();

    if (readDirection)
        device->setSynced (complete);
    else
        device->setUpdated (complete);

    if (! complete)
    {
        juce::Logger::writeToLog (logSource + ": " + shortfall);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, readDirection ? "Sync Incomplete" : "Loading Incomplete",
                                                shortfall, "OK");
    }

    if (startAgain != nullptr && startAgain())
        return true;

    device->setStatus (DEVICE_READY);
    return false;
}
} // namespace Solvane::TableDriven
