#include "SystemMouse.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace SystemMouse
{
namespace
{
/** A connection of its own, beside the application's, for one act: what it sends reaches the application as from
    a device. */
struct Connection
{
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    Display* const display;
};
} // namespace

bool available()
{
    Connection c;
    int event = 0, error = 0, major = 0, minor = 0;
    return c.display != nullptr && XTestQueryExtension (c.display, &event, &error, &major, &minor);
}

void click (int screenX, int screenY)
{
    Connection c;
    if (c.display == nullptr)
        return;
    XTestFakeMotionEvent (c.display, -1, screenX, screenY, CurrentTime);
    XTestFakeButtonEvent (c.display, 1, True, CurrentTime);
    XTestFakeButtonEvent (c.display, 1, False, CurrentTime);
    XSync (c.display, False);
}
} // namespace SystemMouse
