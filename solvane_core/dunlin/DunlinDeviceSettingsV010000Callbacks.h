#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class DunlinDeviceSettingsV010000;

/** Hears every widget of the Dunlin's settings page and has the page send the change. */
class DunlinDeviceSettingsV010000Callbacks : public juce::Component,
                                             public juce::ComboBox::Listener,
                                             public juce::Slider::Listener
{
public:
    explicit DunlinDeviceSettingsV010000Callbacks (DunlinDeviceSettingsV010000* owner);

    void comboBoxChanged (juce::ComboBox* combo) override;
    void sliderValueChanged (juce::Slider* slider) override;

private:
    DunlinDeviceSettingsV010000* page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceSettingsV010000Callbacks)
};
} // namespace Solvane
