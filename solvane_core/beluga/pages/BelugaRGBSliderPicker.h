#pragma once

#include "ClickToWheelSlider.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/** Three 7-bit sliders and a swatch of the colour they make. */
class BelugaRGBSliderPicker : public juce::Component
{
public:
    BelugaRGBSliderPicker();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The colour of the sliders in 8 bits per channel. */
    juce::Colour getColour() const;
    /** Sets the sliders to the colour's 7-bit values without a notification. */
    void showColour (juce::Colour colour);

    std::function<void (juce::Colour)> onColourPicked;
    ferrocast::widgets::ClickToWheelSlider red, green, blue;
    juce::Rectangle<int> swatch;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaRGBSliderPicker)
};
} // namespace Solvane
