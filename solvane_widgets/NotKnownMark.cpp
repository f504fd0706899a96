#include "NotKnownMark.h"

namespace ferrocast::widgets
{
const juce::Identifier NotKnownMark::property ("notKnown");

void NotKnownMark::set (juce::Component& control, bool notKnown)
{
    if (isSet (control) == notKnown)
        return;

    if (notKnown)
        control.getProperties().set (property, true);
    else
        control.getProperties().remove (property);

    // A slider's number box shows no number for a value not known (ClickToWheelSlider), and the value's once known.
    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        slider->updateText();

    control.repaint();
}

bool NotKnownMark::isSet (const juce::Component& control)
{
    return (bool) control.getProperties().getWithDefault (property, false);
}
} // namespace ferrocast::widgets
