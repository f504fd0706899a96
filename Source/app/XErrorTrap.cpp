/*
 * Chains the live traps, innermost first, since Xlib has one error handler for the whole process.
 * An error marks the nearest trap on its connection, or goes to stderr when none matches. Traps
 * must end in reverse order of creation.
 */
#include "XErrorTrap.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
XErrorTrap* innermost = nullptr;

int reportAndGoOn (::Display* display, XErrorEvent* event)
{
    char text[128] = {};
    XGetErrorText (display, event->error_code, text, (int) sizeof (text));
    std::fprintf (stderr, "X error ignored: %s (request %d, resource 0x%lx)\n", text, (int) event->request_code,
                  (unsigned long) event->resourceid);
    return 0;
}
} // namespace

XErrorTrap::XErrorTrap (::Display* d) : display (d), outer (innermost)
{
    // Errors of requests made before the trap are not its own.
    XSync (display, False);
    innermost = this;
    XSetErrorHandler (&XErrorTrap::handle);
}

XErrorTrap::~XErrorTrap()
{
    // Errors still on their way must arrive while this trap is in the chain.
    XSync (display, False);
    innermost = outer;
    if (innermost == nullptr)
        XSetErrorHandler (&reportAndGoOn);
}

bool XErrorTrap::caught()
{
    XSync (display, False);
    return failed;
}

int XErrorTrap::handle (::Display* d, XErrorEvent* event)
{
    for (auto* trap = innermost; trap != nullptr; trap = trap->outer)
    {
        // With a trap on A, then one on B, an error on A passes B's.
        if (trap->display == d)
        {
            trap->failed = true;
            trap->resource = event->resourceid;
            return 0;
        }
    }
    return reportAndGoOn (d, event);
}

void XErrorTrap::keepRunningOnErrors()
{
    // A live trap keeps its handler; the outermost one's destructor installs this.
    if (innermost == nullptr)
        XSetErrorHandler (&reportAndGoOn);
}
#endif
