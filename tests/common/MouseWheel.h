#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Turns the mouse wheel over a component's centre with no button held, as a person does who has not
    clicked it; deltaY below zero turns it down. */
inline void turnWheelOver (juce::Component& c, float deltaY)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    const auto now = juce::Time::getCurrentTime();
    const auto at = c.getLocalBounds().getCentre().toFloat();
    c.mouseWheelMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                                        juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at, now, 0, false),
                      wheel);
}
