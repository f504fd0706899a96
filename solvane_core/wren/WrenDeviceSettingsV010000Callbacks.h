#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class WrenDeviceSettingsV010000;

/**
    Turns every edit on the Wren's settings page into one message, sent at once: a setting,
    a programmable knob's value in the slot its Mode selector shows, or the channel preset.
    The two reset buttons ask through UserPrompts first. Some edits also show, hide or enable
    other widgets, also while nothing may be sent.
*/
class WrenDeviceSettingsV010000Callbacks : public juce::Component,
                                           public juce::ComboBox::Listener,
                                           public juce::Slider::Listener,
                                           public juce::Button::Listener
{
public:
    explicit WrenDeviceSettingsV010000Callbacks (WrenDeviceSettingsV010000* page);
    ~WrenDeviceSettingsV010000Callbacks() override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

private:
    WrenDeviceSettingsV010000* page; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenDeviceSettingsV010000Callbacks)
};
} // namespace Solvane
