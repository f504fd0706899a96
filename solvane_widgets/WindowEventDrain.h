#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** JUCE reads the X server's events only when the connection has data. Any round trip it makes meanwhile (a paint
    waiting for the server, a look at the pointer) moves the events already come into Xlib's own queue, where they
    wait unread until more data comes: a closed window's Expose then waits for the next pointer move, and its picture
    stays on the screen. Handing those waiting events to JUCE at every display frame of the window it is attached to
    leaves none behind for longer than a frame, and wakes the application no more often than its display does. */
class WindowEventDrain
{
public:
    /** Drains at every frame of the window holding the component. */
    explicit WindowEventDrain (juce::Component& inWindow);

    /** Hands JUCE the events waiting in Xlib's queue, if any. Message thread. */
    static void handleWaiting();

private:
    juce::VBlankAttachment frames;

    JUCE_DECLARE_NON_COPYABLE (WindowEventDrain)
};
} // namespace ferrocast::widgets
