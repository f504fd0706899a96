/*
 * Builds left button events and sends them to a component's native window over a display
 * connection opened for that one click. click picks the centre and leaves the rest to clickAt;
 * clickAndRead then runs the message loop, without which JUCE does not get to read the events.
 */
#include "MouseClicks.h"

#include "XEventQueue.h"

#include <X11/Xlib.h>
#include <cstdlib>

namespace MouseClicks
{
bool click (const juce::Component& component)
{
    return clickAt (component, component.getLocalBounds().getCentre());
}

bool clickAt (const juce::Component& component, juce::Point<int> point)
{
    auto* peer = component.getPeer();
    if (std::getenv ("DISPLAY") == nullptr || peer == nullptr)
        return false;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    // The event needs physical pixels from the native window's corner: a point at (10, 20) in the
    // peer's component with a scale of 2 is sent as (20, 40).
    const auto at = peer->getComponent().getLocalPoint (&component, point);
    const auto scale = peer->getPlatformScaleFactor();

    XButtonEvent event {};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow (display);
    event.subwindow = None;
    event.time = CurrentTime;
    event.same_screen = True;
    event.x = juce::roundToInt (at.x * scale);
    event.y = juce::roundToInt (at.y * scale);
    event.button = Button1;

    event.type = ButtonPress;
    event.state = 0;
    bool sent = XSendEvent (display, window, True, ButtonPressMask, (XEvent*) &event) != 0;
    event.type = ButtonRelease;
    // X reports the buttons as they were just before the event: none for the press, the left one
    // for the release.
    event.state = Button1Mask;
    sent = XSendEvent (display, window, True, ButtonReleaseMask, (XEvent*) &event) != 0 && sent;
    XSync (display, False);

    XCloseDisplay (display);
    return sent;
}

bool clickAndRead (const juce::Component& component)
{
    if (! click (component))
        return false;

    for (int i = 0; i < 20; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        XEventQueue::wakeIfStuck();
    }
    return true;
}
} // namespace MouseClicks
