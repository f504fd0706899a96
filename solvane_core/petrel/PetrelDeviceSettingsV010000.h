#pragma once

#include "PetrelDevSetV010000Panel.h"
#include "compact/CompactSettingsPage.h"

namespace Solvane
{
using PetrelDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Petrel's one editor page ("Device Status"), in use a monitor: it shows the
    sixteen step values the controller holds, the voltages of its four outputs and
    the notes it plays. Nothing on it can be edited; step values from a project file
    go to the controller, the output voltages never do.
*/
class PetrelDeviceSettingsV010000 : public CompactSettingsPage
{
public:
    using MidiCmd = PetrelDevSetV010000Types::PetrelDevSetV010000MidiCmd;
    using ElemType = PetrelDevSetV010000Types::PetrelDevSetV010000ElemType;
    using Panel = PetrelDevSetV010000Types::PetrelDevSetV010000Panel;

    PetrelDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);
    ~PetrelDeviceSettingsV010000() override;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDeviceSettingsV010000)
};
} // namespace Solvane
