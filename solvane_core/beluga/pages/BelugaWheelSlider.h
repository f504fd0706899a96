#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/** A slider on a scrolling panel: it takes the mouse wheel only while it is in use (it has the
    focus, which a click gives it); otherwise the wheel scrolls the panel past it. */
class BelugaWheelSlider : public juce::Slider
{
public:
    BelugaWheelSlider();

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
};
} // namespace Solvane
