#include "WindowManagerFrame.h"

#if JUCE_LINUX || JUCE_BSD
 #include "XErrorTrap.h"

 #include <X11/Xatom.h>

namespace
{
/** A connection of its own: JUCE's is not reachable from outside its module. */
::Display* display()
{
    struct Closer
    {
        void operator() (::Display* d) const { XCloseDisplay (d); }
    };
    static std::unique_ptr<::Display, Closer> connection { XOpenDisplay (nullptr) };
    return connection.get();
}

::Window nativeWindowOf (juce::Component& window)
{
    auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr;
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

/** The four values of _NET_FRAME_EXTENTS on the window (left, right, top, bottom), if it has them. */
std::optional<std::array<long, 4>> readExtents (::Display* d, ::Window w, Atom extents)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::array<long, 4>> values;
    if (XGetWindowProperty (d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr)
    {
        const auto* longs = reinterpret_cast<const long*> (data);
        values = std::array<long, 4> { longs[0], longs[1], longs[2], longs[3] };
    }
    if (data != nullptr)
        XFree (data);
    return values;
}

/** The window's ancestor that is a child of the root: the manager's frame; the window itself when unframed; 0 when
    the window or one of its ancestors went while asked about (the caller's trap tells). */
::Window frameOf (::Display* d, ::Window w)
{
    for (;;)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (! XQueryTree (d, w, &root, &parent, &children, &count))
            return 0;
        if (children != nullptr)
            XFree (children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

/** The 32-bit values of a property of a window (ids or atoms); empty when it has none. */
std::vector<unsigned long> readList (::Display* d, ::Window w, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty (d, w, property, 0, 1024, False, type, &actualType, &format, &count, &after, &data) == Success
        && actualType == type && format == 32 && data != nullptr)
    {
        const auto* longs = reinterpret_cast<const unsigned long*> (data);
        values.assign (longs, longs + count);
    }
    if (data != nullptr)
        XFree (data);
    return values;
}

/** Whether a running EWMH manager says it keeps _NET_FRAME_EXTENTS itself (openbox does; twm says nothing). Such a
    manager rewrites it only when the frame changes, so a value stated here would stand against its frame. */
bool managerStatesTheFrame (::Display* d, Atom extents)
{
    const auto root = DefaultRootWindow (d);
    XErrorTrap trap (d);
    const auto check = readList (d, root, XInternAtom (d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
    if (check.empty())
        return false;
    // The check window names itself while its manager runs; a stale id left by a manager that ended does not.
    const auto own = readList (d, (::Window) check[0], XInternAtom (d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
    if (trap.caught() || own.empty() || own[0] != check[0])
        return false;
    const auto supported = readList (d, root, XInternAtom (d, "_NET_SUPPORTED", False), XA_ATOM);
    return std::find (supported.begin(), supported.end(), (unsigned long) extents) != supported.end();
}
} // namespace

bool WindowManagerFrame::state (juce::Component& window)
{
    auto* d = display();
    const auto w = nativeWindowOf (window);
    if (d == nullptr || w == 0)
        return false;

    static const auto extents = XInternAtom (d, "_NET_FRAME_EXTENTS", False);
    if (managerStatesTheFrame (d, extents))
        return true;

    // A window of another program (the manager's frame, or the window a size or place is read from) may go between
    // two questions: an error then means "no frame yet", never the end of the program.
    XErrorTrap trap (d);
    if (readExtents (d, w, extents).has_value())
        return ! trap.caught();

    const auto frame = frameOf (d, w);
    if (trap.caught() || frame == 0 || frame == w)
        return false;

    // Where the window lies within its frame is where a manager like twm puts it when asked for the frame's place.
    int left = 0, top = 0;
    ::Window child = 0;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int frameWidth = 0, frameHeight = 0, width = 0, height = 0, border = 0, depth = 0;
    if (! XTranslateCoordinates (d, w, frame, 0, 0, &left, &top, &child)
        || ! XGetGeometry (d, frame, &root, &x, &y, &frameWidth, &frameHeight, &border, &depth)
        || ! XGetGeometry (d, w, &root, &x, &y, &width, &height, &border, &depth)
        || trap.caught())
        return false;

    const long values[4] = { left, juce::jmax (0L, (long) frameWidth - left - (long) width),
                             top, juce::jmax (0L, (long) frameHeight - top - (long) height) };
    XChangeProperty (d, w, extents, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (values), 4);

    // JUCE reads the frame when it hears the window was configured; told now, not at the window's next move.
    int rootX = 0, rootY = 0;
    XTranslateCoordinates (d, w, root, 0, 0, &rootX, &rootY, &child);
    XEvent event {};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.send_event = True;
    event.xconfigure.display = d;
    event.xconfigure.event = w;
    event.xconfigure.window = w;
    event.xconfigure.x = rootX;
    event.xconfigure.y = rootY;
    event.xconfigure.width = (int) width;
    event.xconfigure.height = (int) height;
    event.xconfigure.above = 0;
    event.xconfigure.override_redirect = False;
    XSendEvent (d, w, False, StructureNotifyMask, &event);
    return ! trap.caught();
}

#else

bool WindowManagerFrame::state (juce::Component&) { return true; }

#endif
