#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The X in a card's title strip. */
class CloseButton : public juce::Button
{
public:
    CloseButton() : juce::Button ("close") {}

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};
} // namespace Solvane::Beluga
