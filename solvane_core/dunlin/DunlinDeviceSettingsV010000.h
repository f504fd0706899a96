#pragma once

#include "DunlinDevSetV010000Panel.h"
#include "DunlinDeviceSettingsV010000Callbacks.h"
#include "compact/CompactSettingsPage.h"

namespace Solvane
{
/**
    The Dunlin's one editor page ("Device Status"): a scrolling panel of knobs, bars
    and combo boxes. Every change a person makes is sent at once as one parameter
    message; values from the controller or from a project file are applied with
    notifications, so that changed sliders send their value back and combo boxes do
    so unless a transfer runs. Defaults are put in place without sending anything,
    and display-only widgets never send.
*/
class DunlinDeviceSettingsV010000 : public CompactSettingsPage
{
public:
    using MidiCmd = DunlinDevSetV010000Types::DunlinDevSetV010000MidiCmd;
    using ElemType = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;
    using Panel = DunlinDevSetV010000Types::DunlinDevSetV010000Panel;

    DunlinDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);
    ~DunlinDeviceSettingsV010000() override;

    /** The MIDI value of one setting; 0 for an identifier that is no parameter. */
    unsigned char getGuiElemMidiValue (MidiCmd cmd) { return getMidiValue ((int) cmd); }

    /** Shows a value received from the controller. */
    void updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned char value, juce::NotificationType notification)
    {
        showMidiValue ((int) cmd, value, notification);
    }

    juce::var getGuiElementVal (ElemType element, bool defaults) { return getElementValue ((int) element, defaults); }

    void updateGuiElementVal (ElemType element, const juce::var& value, juce::NotificationType notification)
    {
        setElementValue ((int) element, value, notification);
    }

    Panel& getPanel() noexcept { return panel; }

private:
    Panel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceSettingsV010000)
};
} // namespace Solvane
