#include "BootloaderWriteGuard.h"
#include "ModelName.h"
#include "UserPrompts.h"

namespace Solvane
{
bool BootloaderWriteGuard::blocksWritesTo (Device& device)
{
    return device.runsItsBootloader();
}

bool BootloaderWriteGuard::refuses (Device& device, AppEnvironment* environment, const juce::String& title)
{
    if (! blocksWritesTo (device))
        return false;

    report (device, environment, title);
    return true;
}

void BootloaderWriteGuard::report (Device& device, AppEnvironment* environment, const juce::String& title)
{
    const auto message = describe (nameOf (device, environment));
    juce::Logger::writeToLog (title + ": nothing written: " + message);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, message, "OK");
}

juce::String BootloaderWriteGuard::describe (const juce::String& controller)
{
    return controller + " waits in its bootloader: its firmware upgrade did not finish, so nothing was written to it. "
                        "Repeat Device > Firmware Upgrade to finish the upgrade.";
}

juce::String BootloaderWriteGuard::nameOf (Device& device, AppEnvironment* environment)
{
    auto name = environment != nullptr ? environment->describeController (device) : juce::String();
    return name.isNotEmpty() ? name : "The " + ModelName::of (device.getName());
}
} // namespace Solvane
