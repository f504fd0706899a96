#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class MartenDeviceSettingsV010400;

/** Hears every control of the Marten's settings panel and hands the change to the page. */
class MartenDeviceSettingsV010400Callbacks : public juce::Component,
                                             public juce::ComboBox::Listener,
                                             public juce::Slider::Listener,
                                             public juce::Button::Listener
{
public:
    explicit MartenDeviceSettingsV010400Callbacks (MartenDeviceSettingsV010400* page) : owner (page) {}

    void comboBoxChanged (juce::ComboBox* combo) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

private:
    MartenDeviceSettingsV010400* owner; // not owned

    JUCE_DECLARE_NON_COPYABLE (MartenDeviceSettingsV010400Callbacks)
};
} // namespace Solvane
