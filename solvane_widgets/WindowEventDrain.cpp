// JUCE's X window system is declared only with the X headers (this file is built without the shared precompiled header).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowEventDrain.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace ferrocast::widgets
{
WindowEventDrain::WindowEventDrain (juce::Component& inWindow)
    : frames (&inWindow, [] { handleWaiting(); })
{
}

void WindowEventDrain::handleWaiting()
{
#if JUCE_LINUX || JUCE_BSD
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    int connection = -1;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        auto* x = juce::X11Symbols::getInstance();
        if (x->xEventsQueued (display, QueuedAlready) == 0)
            return;
        connection = x->xConnectionNumber (display);
    }
    // The loop's own reader: it takes every event queued, as when the connection wakes it.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
#endif
}
} // namespace ferrocast::widgets
