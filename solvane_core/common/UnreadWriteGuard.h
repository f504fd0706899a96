#pragma once

#include "AppEnvironment.h"
#include "Device.h"

namespace Solvane
{
/**
    Nothing is written to a controller whose settings were never read, and nothing of it is saved: its
    pages show their defaults, which stand for nothing the controller holds, and a write of them would
    change what it holds unasked. Every command and job that writes to a controller or saves its
    settings asks here (after BootloaderWriteGuard); the port asks for every message it sends. A refusal
    is one message, which the log keeps as well, saying why and what to do.
*/
class UnreadWriteGuard
{
public:
    /** Whether a write to the device's controller, or a save of its settings, must be refused: its model
        reads it, and nothing has been read since its defaults were shown (ValuesOrigin). */
    static bool blocksWritesTo (Device& device);

    /** Whether this message may go to the device's controller: any, unless its settings were never read;
        then only what reads it (its product information and status asked, a read under way, the hub's
        hand-shake) and what a firmware upgrade sends (a job that writes no settings). */
    static bool passes (Device& device, const juce::MidiMessage& message);

    /** Refuses the write or save (the person knows it as title) when the controller was never read: the one
        message is shown and logged, and true returned. False, and nothing said, otherwise. */
    static bool refuses (Device& device, AppEnvironment* environment, const juce::String& title, bool saving = false);

    /** What the person is told of a write (or save) refused. */
    static juce::String describe (Device& device, AppEnvironment* environment, bool saving = false);

    /** File > New on a controller never read makes nothing of its defaults: refused as a write is, in one message
        (titled "New Project") that says File > New changed nothing and why. False, and nothing said, otherwise. */
    static bool refusesNewProject (Device& device, AppEnvironment* environment);
    static juce::String describeNewProject (Device& device, AppEnvironment* environment);

    /** What the page says while its values were not read; empty once they are. Where only some were not (a read
        cut short), how many and what to do; after File > New, that the values are a new project's; read before and
        silent since, that it does not answer. */
    static juce::String describeShown (Device& device);

    /** The part of describeShown for a controller that was read: some values not known, or a new project. */
    static juce::String describePartlyShown (Device& device);
};
} // namespace Solvane
