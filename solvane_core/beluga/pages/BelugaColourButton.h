#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/** A toggling swatch of one pad colour; the crossed one stands for "no colour". */
class BelugaColourButton : public juce::Button
{
public:
    BelugaColourButton (juce::uint8 colourIndex, bool crossed);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    juce::uint8 colourIndex;
    bool crossed;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaColourButton)
};
} // namespace Solvane
