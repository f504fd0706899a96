#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class CompactSettingsPage;

/** Hears every widget of a compact settings page and has the page send the change. */
class CompactSettingsPageCallbacks : public juce::Component,
                                     public juce::ComboBox::Listener,
                                     public juce::Slider::Listener
{
public:
    explicit CompactSettingsPageCallbacks (CompactSettingsPage* owner);

    void comboBoxChanged (juce::ComboBox* combo) override;
    void sliderValueChanged (juce::Slider* slider) override;

private:
    CompactSettingsPage* page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactSettingsPageCallbacks)
};
} // namespace Solvane
