#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Left clicks as a person makes them: a button press and release at the centre of a component,
    sent through the X server to its native window and read back by JUCE's own event loop, so that
    a window blocked by another modal one is blocked as it would be for a person. Returns false
    without an X server or a native window.
*/
namespace MouseClicks
{
bool click (const juce::Component& component);

/** The same at a point of the component (in its own coordinates). */
bool clickAt (const juce::Component& component, juce::Point<int> point);

/** click, then the message loop runs a while, so that JUCE reads the click. */
bool clickAndRead (const juce::Component& component);
} // namespace MouseClicks
