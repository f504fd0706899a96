#pragma once

#include "AppEnvironment.h"
#include "Device.h"

namespace Solvane
{
/**
    Nothing but firmware is written to a controller that waits in its bootloader (an upgrade cut
    short): its application, which the writes are for, does not run. Every command and job that
    writes to a controller asks here before it sends anything; a refused write ends in one message,
    which the log keeps as well, naming the controller and how to finish the upgrade.
*/
class BootloaderWriteGuard
{
public:
    /** Whether a write to the device's controller must be refused: it is known to run its bootloader. */
    static bool blocksWritesTo (Device& device);

    /** Refuses the write (the person knows it as title) when the controller runs its bootloader: the one
        message is shown and logged, and true returned. False, and nothing said, otherwise. */
    static bool refuses (Device& device, AppEnvironment* environment, const juce::String& title);

    /** The message of a write refused, or ended by a status check that found the controller in its
        bootloader before anything was written: shown and logged. */
    static void report (Device& device, AppEnvironment* environment, const juce::String& title);

    /** What the person is told; controller names it as the hub does ('The Lark on port "Harlun Lark"'). */
    static juce::String describe (const juce::String& controller);

    /** The controller as messages name it: as the hub knows it, otherwise by its model alone. */
    static juce::String nameOf (Device& device, AppEnvironment* environment);
};
} // namespace Solvane
