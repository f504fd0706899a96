// JUCE's window system and the functions it calls the X server with are reached through its own switch; this file is
// built without the shared precompiled header, which includes JUCE without it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "XQueueWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 // The loop's own handler of a connection, which JUCE's plug-in hosts call the same way.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

 #include <atomic>

 // Xlib's hook for the events it reads; last, as its macros (min, max) would clash with the headers above.
 #include <X11/Xlibint.h>
 #undef min
 #undef max

namespace
{
using WireToEvent = Bool (*) (Display*, XEvent*, xEvent*);

// The core events, each with the converter Xlib had for it; extension events are left alone.
WireToEvent converters[GenericEvent] {};
std::atomic<bool> handlingPosted { false };

::Display* juceDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

void handleQueued()
{
    handlingPosted = false;
    auto* display = juceDisplay();
    if (display == nullptr)
        return;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return; // the loop read them itself
    }
    // The loop's X handling as it runs when the connection has data: it takes every queued event, then returns.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
}

// Called by Xlib, holding the connection's lock, for each event it takes into its queue, whichever call read it: it
// makes no X call and only posts (once until that has run).
Bool convertAndWatch (Display* display, XEvent* event, xEvent* wire)
{
    const auto type = wire->u.u.type & 0x7f;
    const auto queued = converters[type] != nullptr && converters[type] (display, event, wire);
    if (queued && ! handlingPosted.exchange (true))
        juce::MessageManager::callAsync (&handleQueued);
    return queued;
}
} // namespace

void XQueueWatch::install()
{
    auto* display = juceDisplay();
    if (display == nullptr)
        return;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // From KeyPress (2: JUCE takes the name for its own class) to the last core event.
    for (int type = 2; type < GenericEvent; ++type)
    {
        if (converters[type] == nullptr)
            converters[type] = XESetWireToEvent (display, type, &convertAndWatch);
    }
}

#else

void XQueueWatch::install() {}

#endif
