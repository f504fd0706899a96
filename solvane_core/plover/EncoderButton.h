#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/** A round button drawn as an encoder: a scale of ticks open at the bottom around a disc with its number. */
class EncoderButton : public juce::ImageButton
{
public:
    explicit EncoderButton (const juce::String& text);
    ~EncoderButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const juce::String text;

    static const juce::Colour bodyColour, textColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EncoderButton)
};
} // namespace Solvane
