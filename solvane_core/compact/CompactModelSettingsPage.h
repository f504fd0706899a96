#pragma once

#include "CompactSettingsPage.h"

namespace Solvane
{
/**
    A compact model's settings page with the model's own identifier types and panel.
    The model's page derives from this, naming itself as Page, and passes itself in so
    that the panel, made here, can know its page.
*/
template <typename Page, typename MidiCmdType, typename ElemTypeType, typename PanelType>
class CompactModelSettingsPage : public CompactSettingsPage
{
public:
    using MidiCmd = MidiCmdType;
    using ElemType = ElemTypeType;
    using Panel = PanelType;

    CompactModelSettingsPage (Page& self, AppEnvironment* appEnvironment, Device* device, const CompactModel& model,
                              const CompactParameterTable& parameters)
        : CompactSettingsPage (appEnvironment, device, model, parameters),
          panel (self)
    {
        attachPanel (panel);
    }

    ~CompactModelSettingsPage() override
    {
        detachPanel();
    }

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

    JUCE_DECLARE_NON_COPYABLE (CompactModelSettingsPage)
};
} // namespace Solvane
