#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>

/**
    Catches the X errors of one connection while it lives: a window of another program (a window manager's frame)
    can go between two questions about it, and Xlib's own handler would end the program for that.
    Used on the message thread only, as every X call of the program is.
*/
class XErrorTrap
{
public:
    explicit XErrorTrap (::Display* display);
    ~XErrorTrap();

    /** Waits for the server's answer to everything asked so far; true if any of it failed since the trap was set. */
    bool caught();

    /** The window the last caught error named (0: none). */
    unsigned long failedResource() const { return resource; }

    /** Installs a handler that reports an X error outside a trap and goes on, for every connection of the program:
        no error of the window system ends it. */
    static void keepRunningOnErrors();

private:
    static int handle (::Display*, XErrorEvent*);

    ::Display* const display;
    XErrorTrap* const outer;
    bool failed = false;
    unsigned long resource = 0;
    JUCE_DECLARE_NON_COPYABLE (XErrorTrap)
};
#endif
