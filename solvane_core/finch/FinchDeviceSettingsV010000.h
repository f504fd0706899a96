#pragma once

#include "FinchDevSetV010000Panel.h"
#include "compact/CompactModelSettingsPage.h"

namespace Solvane
{
using FinchDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Finch's "Global Settings" page: its 57 global settings. Every change a
    person makes is written to the controller at once, the arpeggiator tempo in the
    three-byte form from 128 on; values the controller reports are shown without
    being written back, and defaults are put in place without writing anything.
*/
class FinchDeviceSettingsV010000
    : public CompactModelSettingsPage<FinchDeviceSettingsV010000,
                                      FinchDevSetV010000Types::FinchDevSetV010000MidiCmd,
                                      FinchDevSetV010000Types::FinchDevSetV010000ElemType,
                                      FinchDevSetV010000Types::FinchDevSetV010000Panel>
{
public:
    FinchDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);

    /** The value of a setting as the controller takes it, all 16 bits; 0 for an identifier that is none. */
    unsigned short getGuiElemMidiValue (MidiCmd cmd) { return (unsigned short) getMidiValue ((int) cmd); }

    /** Shows a value received from the controller. */
    void updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned short value, juce::NotificationType notification)
    {
        showMidiValue ((int) cmd, value, notification);
    }

    /** A widget's state as the value to send, cut to 16 bits. */
    static unsigned short convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                           const juce::String& midiValues);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDeviceSettingsV010000)
};
} // namespace Solvane
