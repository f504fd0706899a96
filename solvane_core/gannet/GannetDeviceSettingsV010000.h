#pragma once

#include "GannetDevSetV010000Panel.h"
#include "compact/CompactSettingsPage.h"

namespace Solvane
{
using GannetDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Gannet's one editor page ("Device Settings"): the control-change number of
    each of its 27 controls. Every change a person makes is written to the
    controller at once; values the controller reports are shown without being
    written back, and defaults are put in place without writing anything.
*/
class GannetDeviceSettingsV010000 : public CompactSettingsPage
{
public:
    using MidiCmd = GannetDevSetV010000Types::GannetDevSetV010000MidiCmd;
    using ElemType = GannetDevSetV010000Types::GannetDevSetV010000ElemType;
    using Panel = GannetDevSetV010000Types::GannetDevSetV010000Panel;

    GannetDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);
    ~GannetDeviceSettingsV010000() override;

    unsigned char getGuiElemMidiValue (MidiCmd cmd) { return getMidiValue ((int) cmd); }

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDeviceSettingsV010000)
};
} // namespace Solvane
