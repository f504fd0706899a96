/*
 * Sends key strokes to the program's own windows through the X server, in two ways. press builds
 * the key events itself and addresses them to one window, while the functions ending in
 * OnTheServer share one helper that has the server fake the key. Each call opens its own display
 * connection and closes it again, so the events come back to JUCE over JUCE's connection and are
 * read only when its message loop runs. Two further functions ask where the focus is, one of the X
 * server and one of JUCE.
 */
#include "KeyStrokes.h"

#include "XEventQueue.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdlib>

namespace KeyStrokes
{
namespace
{
    KeySym symOf (Key key)
    {
        switch (key)
        {
            case Key::returnKey: return XK_Return;
            case Key::escapeKey: return XK_Escape;
            case Key::spaceKey:  return XK_space;
            case Key::tabKey:    return XK_Tab;
            case Key::leftKey:   return XK_Left;
            case Key::rightKey:  return XK_Right;
            case Key::upKey:     return XK_Up;
            case Key::downKey:   return XK_Down;
            case Key::digit5:    return XK_5;
        }
        return XK_Return;
    }

    ::Window fallbackWindow()
    {
        // The focused component comes first, then the modal one. The result 0 means there is no
        // native window to send to, and press then sends nothing and returns false.
        juce::Component* target = juce::Component::getCurrentlyFocusedComponent();
        if (target == nullptr)
            target = juce::Component::getCurrentlyModalComponent();
        if (target == nullptr || target->getPeer() == nullptr)
            return 0;
        return (::Window) (juce::pointer_sized_uint) target->getPeer()->getNativeHandle();
    }
} // namespace

bool press (Key key)
{
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus (display, &focus, &revert);
    // None means no window has the focus, and PointerRoot that it follows the pointer; neither is
    // a window an event can be addressed to.
    if (focus == None || focus == PointerRoot)
        focus = fallbackWindow();

    bool sent = false;
    if (focus != 0)
    {
        XKeyEvent event {};
        event.display = display;
        event.window = focus;
        event.root = DefaultRootWindow (display);
        event.subwindow = None;
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode (display, symOf (key));
        // No modifier is held, so the key is read as unshifted.
        event.state = 0;

        event.type = KeyPress;
        sent = XSendEvent (display, focus, True, KeyPressMask, (XEvent*) &event) != 0;
        event.type = KeyRelease;
        // The call stands before "&& sent" so that the release goes out even when sending the
        // press failed; the result is true only if both were sent.
        sent = XSendEvent (display, focus, True, KeyReleaseMask, (XEvent*) &event) != 0 && sent;
        // Waits until the server has handled both events, so they are on their way before the
        // connection closes.
        XSync (display, False);
    }

    XCloseDisplay (display);
    return sent;
}

namespace
{
    bool fakeOnTheServer (Key key, bool down, bool up)
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return false;
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return false;
        int event = 0, error = 0, major = 0, minor = 0;
        const auto code = XKeysymToKeycode (display, symOf (key));
        // The chain stops at the first failure, and a half not asked for counts as done: down true
        // and up false fakes the press alone and leaves the key down until releaseOnTheServer.
        const bool sent = XTestQueryExtension (display, &event, &error, &major, &minor)
                          && (! down || XTestFakeKeyEvent (display, code, True, CurrentTime))
                          && (! up || XTestFakeKeyEvent (display, code, False, CurrentTime));
        XSync (display, False);
        XCloseDisplay (display);
        return sent;
    }
} // namespace

bool typeOnTheServer (Key key)
{
    return fakeOnTheServer (key, true, true);
}

bool pressOnTheServer (Key key)
{
    return fakeOnTheServer (key, true, false);
}

bool releaseOnTheServer (Key key)
{
    return fakeOnTheServer (key, false, true);
}

bool pressAndRead (Key key)
{
    if (! press (key))
        return false;

    // Twenty rounds of 10 ms give JUCE about 200 ms to read the key. True means the key was sent,
    // not that a component used it.
    for (int i = 0; i < 20; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        XEventQueue::wakeIfStuck();
    }
    return true;
}

bool serverFocusIsIn (const juce::Component& window)
{
    auto* peer = window.getPeer();
    if (std::getenv ("DISPLAY") == nullptr || peer == nullptr)
        return false;
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    const auto native = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus (display, &focus, &revert);

    // JUCE gives the focus to its native window itself (no window inside it), as window managers do. A window
    // queried here could vanish meanwhile, so nothing else about it is asked.
    const bool inside = focus == native;

    XCloseDisplay (display);
    return inside;
}

bool windowHasKeys (const juce::Component& window)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // isParentOf covers components at any depth but not the window itself, hence the separate
    // comparison. Only JUCE's own focus is asked, so no display is needed.
    return focused != nullptr && (focused == &window || window.isParentOf (focused));
}
} // namespace KeyStrokes
