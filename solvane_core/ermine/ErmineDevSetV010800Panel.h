#pragma once

#include "sequencer/SequencerSettingsPanel.h"

namespace Solvane
{
/**
    The widgets of the Ermine's settings page, in twelve titled sections of groups,
    from the Ermine's panel table; the sound-engine section joins the panel after
    the channel-sound one. A few settings the Ermine keeps but the page does not
    show are built without items, listener or parent.
*/
class ErmineDevSetV010800Panel : public SequencerSettingsPanel
{
public:
    ErmineDevSetV010800Panel (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                              juce::Button::Listener& buttonListener);

    juce::Label& getTempoLabel() const { return *getLabel ("Status_BPM"); }
    juce::Label& getPresetNameLabel() const { return *getLabel ("Channel_valueLabel"); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDevSetV010800Panel)
};
} // namespace Solvane
