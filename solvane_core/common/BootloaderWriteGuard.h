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

    /** Whether this message may go to the device's controller: any, unless the controller is known to
        run its bootloader; then only what its bootloader takes (its product information and status
        asked, firmware and what an upload needs). The port asks here for every message it sends. */
    static bool passes (Device& device, const juce::MidiMessage& message);

    /** Refuses the write (the person knows it as title) when the controller runs its bootloader: the one
        message is shown and logged, and true returned. False, and nothing said, otherwise. */
    static bool refuses (Device& device, AppEnvironment* environment, const juce::String& title);

    /** The message of a write refused, or ended by a status check that found the controller in its
        bootloader: shown and logged. writesBefore is the port's count of writes (countWritesSent) when the
        job began: the message says nothing was written only where the port sent nothing since. */
    static void report (Device& device, AppEnvironment* environment, const juce::String& title, int writesBefore = -1);

    /** What the person is told; controller names it as the hub does ('The Lark on port "Harlun Lark"'),
        written the number of messages that went out to it before its bootloader was found. */
    static juce::String describe (const juce::String& controller, int written = 0);

    /** The controller as messages name it: as the hub knows it, otherwise by its model alone. */
    static juce::String nameOf (Device& device, AppEnvironment* environment);
};
} // namespace Solvane
