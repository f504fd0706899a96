/*
 * Routes the mouse wheel by focus: the slider's text box counts too, as hasKeyboardFocus (true)
 * includes children, and without focus Component's handler passes the wheel to the parent.
 */
#include "BelugaWheelSlider.h"

namespace Solvane
{
BelugaWheelSlider::BelugaWheelSlider()
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

void BelugaWheelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (hasKeyboardFocus (true))
        juce::Slider::mouseWheelMove (e, wheel);
    else
        juce::Component::mouseWheelMove (e, wheel);
}
} // namespace Solvane
