/*
 * Keeps writes away from a controller known to run its bootloader, at two levels. A job calls
 * refuses before it sends, which blocks and reports in one step; passes judges single messages and
 * stays silent. A job that meets the bootloader midway calls report itself, with the write count
 * from its start.
 */
#include "BootloaderWriteGuard.h"
#include "ModelName.h"
#include "UserPrompts.h"

namespace Solvane
{
bool BootloaderWriteGuard::blocksWritesTo (Device& device)
{
    return device.runsItsBootloader();
}

bool BootloaderWriteGuard::passes (Device& device, const juce::MidiMessage& message)
{
    // The traffic row is consulted only in bootloader mode; a model that keeps Device's default
    // row gets nothing through then.
    return ! device.runsItsBootloader() || device.getBootloaderTraffic().takes (message);
}

bool BootloaderWriteGuard::refuses (Device& device, AppEnvironment* environment, const juce::String& title)
{
    if (! blocksWritesTo (device))
        return false;

    report (device, environment, title);
    return true;
}

void BootloaderWriteGuard::report (Device& device, AppEnvironment* environment, const juce::String& title, int writesBefore)
{
    // With 10 writes counted at the start and 13 now, written is 3; without a start count or an
    // environment it is 0.
    const int written = writesBefore >= 0 && environment != nullptr ? juce::jmax (0, environment->countWritesSent() - writesBefore) : 0;
    const auto message = describe (nameOf (device, environment), written);
    juce::Logger::writeToLog (title + (written == 0 ? ": nothing written: " : ": " + juce::String (written) + " sent: ") + message);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, message, "OK");
}

juce::String BootloaderWriteGuard::describe (const juce::String& controller, int written)
{
    const juce::String repeat = "Repeat Device > Firmware Upgrade to finish the upgrade.";

    if (written <= 0)
        return controller + " waits in its bootloader: its firmware upgrade did not finish, so nothing was written to it. " + repeat;

    // The port counted what went out before the status check told: the person is not told it was nothing.
    return controller + " waits in its bootloader: its firmware upgrade did not finish. "
           + (written == 1 ? juce::String ("1 message had") : juce::String (written) + " messages had")
           + " gone out to it before this was found; its bootloader does not take settings. " + repeat;
}

juce::String BootloaderWriteGuard::nameOf (Device& device, AppEnvironment* environment)
{
    // A null environment and an empty name from it both fall back to the model name.
    auto name = environment != nullptr ? environment->describeController (device) : juce::String();
    return name.isNotEmpty() ? name : "The " + ModelName::of (device.getName());
}
} // namespace Solvane
