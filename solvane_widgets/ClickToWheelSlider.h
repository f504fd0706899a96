#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The slider, knob or number box every page shows: it takes the mouse wheel only once it has been
    clicked and while it keeps the focus that click gave it; otherwise the wheel goes on to what holds
    it, so scrolling a panel past it never changes a value. The focus alone is not enough: a window
    that comes to the front hands it to its first control, which nobody clicked. */
class ClickToWheelSlider : public juce::Slider
{
public:
    ClickToWheelSlider();
    explicit ClickToWheelSlider (const juce::String& componentName);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void focusLost (FocusChangeType) override;
    void focusOfChildComponentChanged (FocusChangeType) override;

private:
    bool clicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickToWheelSlider)
};
} // namespace ferrocast::widgets
