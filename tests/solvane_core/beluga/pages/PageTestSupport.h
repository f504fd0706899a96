#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace belugatest
{
/** A mouse event for a component that need not be on screen. */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> at, juce::Point<int> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, (dragged ? downAt : at).toFloat(), now, 1, dragged);
}
} // namespace belugatest
