// JUCE's X window system (the application's own connection) is declared only with the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "XEventQueue.h"

namespace XEventQueue
{
void wakeIfStuck()
{
    if (! juce::MessageManager::existsAndIsCurrentThread() || juce::ComponentPeer::getNumPeers() == 0)
        return;

    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return;
    }

    // From a connection of its own: the application's is the one whose loop is asleep.
    auto* own = XOpenDisplay (nullptr);
    if (own == nullptr)
        return;

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = (::Window) (juce::pointer_sized_uint) juce::ComponentPeer::getPeer (0)->getNativeHandle();
    wake.xclient.message_type = XInternAtom (own, "SOLVANE_TEST_WAKE", False);
    wake.xclient.format = 32;
    XSendEvent (own, wake.xclient.window, False, NoEventMask, &wake);
    XSync (own, False);
    XCloseDisplay (own);
}
} // namespace XEventQueue
