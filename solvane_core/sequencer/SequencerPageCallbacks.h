#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Hears every control of a settings page's panel and hands the change to the page:
    a combo box's or slider's change to its controlChanged, a button's click to its buttonClicked.
*/
template <typename Page>
class SequencerPageCallbacks : public juce::Component,
                               public juce::ComboBox::Listener,
                               public juce::Slider::Listener,
                               public juce::Button::Listener
{
public:
    explicit SequencerPageCallbacks (Page* page) : owner (page) {}

    void comboBoxChanged (juce::ComboBox* combo) override { owner->controlChanged (combo); }
    void sliderValueChanged (juce::Slider* slider) override { owner->controlChanged (slider); }
    void buttonClicked (juce::Button* button) override { owner->buttonClicked (button); }

private:
    Page* owner; // not owned

    JUCE_DECLARE_NON_COPYABLE (SequencerPageCallbacks)
};
} // namespace Solvane
