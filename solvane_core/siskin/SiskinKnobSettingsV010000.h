#pragma once

#include "SiskinSettingsPanel.h"

namespace Solvane
{
/** The texts of the eight audio-effect sliders, in the order of their parameters. */
extern const char* const labels[8];

/**
    The Siskin's "Knobs Settings" page: the joystick axes with their mode and CC
    values, the internal-sounds switch and knob bank, and below them either the
    eight audio effects (internal sounds on) or the CC, Min and Max of the eight
    knobs of the chosen bank.
*/
class SiskinKnobSettingsV010000 : public SiskinSettingsPanel
{
public:
    SiskinKnobSettingsV010000 (AppEnvironment* environment, Device* device, Siskin::ParameterState* state);
    ~SiskinKnobSettingsV010000() override;

    void resized() override;

    /** One rotary slider 0 to 127 for the parameter, labelled and bound. */
    juce::Slider* generateKnobSlider (int parameter, juce::String name, juce::Label* label);

    juce::Label* getKnobHeader (int block) const { return knobHeaders[block]; }
    juce::Label* getAudioEffectLabel() const { return audioEffectLabel; }

private:
    juce::Slider* slider (int p) const { return dynamic_cast<juce::Slider*> (findControl ((Siskin::Parameter) p)); }

    juce::Label* joystickLabel = nullptr;
    juce::Label* axisLabels[2] {};
    juce::Label* knobsLabel = nullptr;
    juce::Label* audioEffectLabel = nullptr;
    juce::Array<juce::Label*> knobHeaders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinKnobSettingsV010000)
};
} // namespace Solvane
