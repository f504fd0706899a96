#pragma once

#include "DunlinDevSetV010000Panel.h"
#include "DunlinDeviceSettingsV010000Callbacks.h"
#include "PanelViewport.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

namespace Solvane
{
struct DunlinParameterV010000;

/**
    The Dunlin's one editor page ("Device Status"): a scrolling panel of knobs, bars
    and combo boxes. Every change a person makes is sent at once as one parameter
    message; values from the controller or from a project file are applied with
    notifications, so that changed sliders send their value back and combo boxes do
    so unless a transfer runs. Defaults are put in place without sending anything,
    and display-only widgets never send.
*/
class DunlinDeviceSettingsV010000 : public juce::Component
{
public:
    using MidiCmd = DunlinDevSetV010000Types::DunlinDevSetV010000MidiCmd;
    using ElemType = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;
    using Panel = DunlinDevSetV010000Types::DunlinDevSetV010000Panel;

    DunlinDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);
    ~DunlinDeviceSettingsV010000() override;

    void resized() override;
    void init() {}

    /** The MIDI value of one setting; 0 for an identifier that is no parameter. */
    unsigned char getGuiElemMidiValue (MidiCmd cmd);

    /** Shows a value received from the controller. */
    void updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned char value, juce::NotificationType notification);

    void setGuiDefaultValues (int);
    void setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification);
    void getGuiElementValues (juce::ValueTree& tree, bool defaults);

    juce::var getGuiElementVal (ElemType element, bool defaults);
    void updateGuiElementVal (ElemType element, const juce::var& value, juce::NotificationType notification);

    //==============================================================================
    static juce::var convertInValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                     const juce::String& midiValues);
    static unsigned char convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                          const juce::String& midiValues);
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& defaultText);
    static void setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                   juce::NotificationType notification);

    //==============================================================================
    /** What the page's listener reports; sends the widget's parameter as the rules say. */
    void comboChanged (juce::ComboBox* combo);
    void sliderChanged (juce::Slider* slider);

    bool isSendEnabled() const noexcept { return sendEnabled; }
    Panel& getPanel() noexcept { return panel; }
    ferrocast::widgets::PanelViewport& getViewport() noexcept { return viewport; }

private:
    void send (const DunlinParameterV010000& parameter);
    unsigned char midiValueOf (const DunlinParameterV010000& parameter);

    AppEnvironment* appEnvironment; // the hub; not owned
    Device* device;                 // its status gates combo-box sends; not owned
    Panel panel;
    ferrocast::widgets::PanelViewport viewport;
    bool sendEnabled = true;
    DunlinDeviceSettingsV010000Callbacks callbacks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceSettingsV010000)
};
} // namespace Solvane
