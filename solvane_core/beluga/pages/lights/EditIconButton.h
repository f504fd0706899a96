#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** A pencil over an open square. */
class EditIconButton : public juce::Button
{
public:
    EditIconButton() : juce::Button ("edit") {}

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;
};
} // namespace Solvane::Beluga
