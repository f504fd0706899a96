#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** A plus sign that adds an operator at its place in the row. */
class PlusButton : public juce::Button
{
public:
    PlusButton() : juce::Button ("Add") {}

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

    float strokeWidth = 3.0f;
};
} // namespace Solvane::Beluga
