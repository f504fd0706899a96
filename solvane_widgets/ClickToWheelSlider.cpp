#include "ClickToWheelSlider.h"

namespace ferrocast::widgets
{
ClickToWheelSlider::ClickToWheelSlider() : ClickToWheelSlider (juce::String()) {}

ClickToWheelSlider::ClickToWheelSlider (const juce::String& componentName)
    : juce::Slider (componentName)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

void ClickToWheelSlider::mouseDown (const juce::MouseEvent& e)
{
    clicked = true;
    juce::Slider::mouseDown (e);
}

void ClickToWheelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (clicked && hasKeyboardFocus (true))
        juce::Slider::mouseWheelMove (e, wheel);
    else
        juce::Component::mouseWheelMove (e, wheel);
}

void ClickToWheelSlider::focusLost (FocusChangeType)
{
    if (! hasKeyboardFocus (true))
        clicked = false;
}

void ClickToWheelSlider::focusOfChildComponentChanged (FocusChangeType cause)
{
    if (! hasKeyboardFocus (true))
        clicked = false;
    juce::Slider::focusOfChildComponentChanged (cause);
}
} // namespace ferrocast::widgets
