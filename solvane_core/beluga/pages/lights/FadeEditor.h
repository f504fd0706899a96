#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceEditor.h"
#include "ColorPickerHSV.h"
#include "beluga/lights/Fade.h"

namespace Solvane::Beluga
{
/** The card editor of a Fade: colour stops on a gradient bar, the play mode, duration and gate, and a
    picker for the selected stop's colour. */
class FadeEditor : public DeviceEditor
{
public:
    explicit FadeEditor (Fade* operatorToEdit);

    int preferredWidth() const override { return 240; }
    int preferredHeight() const override { return 336; }

    void selectStop (int index);
    void addStop (double position);
    Color sampleColour (double position) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::ComboBox modeBox;
    ferrocast::widgets::ClickToWheelSlider durationSlider, gateSlider;
    ColorPickerHSV picker;

    int selectedStop = 0;
    int dragStop = -1;
    juce::Rectangle<int> markerStrip, bar, positionArea, durationRow, gateRow;

private:
    /** The stops the editor can use: a file may hold arrays of different lengths. */
    int numStops() const;
    int stopAt (juce::Point<int> p) const;
    void removeStop (int index);

    Fade* fade;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadeEditor)
};
} // namespace Solvane::Beluga
