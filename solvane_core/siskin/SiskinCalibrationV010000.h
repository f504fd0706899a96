#pragma once

#include "SiskinSettingsPanel.h"

namespace Solvane
{
/**
    The Siskin's "Calibration" page: a three-step form for the keyboard's control
    voltage. None of its controls carries a parameter, so operating them changes
    nothing and sends nothing. The page list does not include it.
*/
class SiskinCalibrationV010000 : public SiskinSettingsPanel
{
public:
    SiskinCalibrationV010000 (AppEnvironment* environment, Device* device, Siskin::ParameterState* state);
    ~SiskinCalibrationV010000() override;

    void resized() override;

    juce::Component* findByName (const juce::String& name) const;

private:
    juce::Label calibration { "CALIBRATION", "CALIBRATION" };
    juce::Label step1 { "STEP 1", "STEP 1" };
    juce::TextButton start { "START" };
    juce::Label channelLabel { "Channel", "Channel" };
    juce::ComboBox channel { "channel" };
    juce::Label pointLabel { "Point", "Point" };
    juce::ComboBox point { "point" };
    juce::Label step2 { "STEP 2", "STEP 2" };
    juce::Label coarse { "Coarse", "Coarse" };
    juce::TextButton coarseDecrement { "Decrement" };
    juce::TextButton coarseIncrement { "Increment" };
    juce::Label fine { "Fine", "Fine" };
    juce::TextButton fineDecrement { "Decrement" };
    juce::TextButton fineIncrement { "Increment" };
    juce::Label step3 { "STEP 3", "STEP 3" };
    juce::TextButton save { "Save" };
    juce::TextButton defaults { "Default" };
    juce::TextButton exit { "Exit" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinCalibrationV010000)
};
} // namespace Solvane
