// JUCE's X window system (the application's own connection) is declared only with the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "XEventQueue.h"
#include "TestHelpers.h"

#include <memory>

namespace XEventQueue
{
namespace
{
    Display* applicationDisplay()
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        return system != nullptr ? system->getDisplay() : nullptr;
    }
} // namespace

void wakeIfStuck()
{
    if (! juce::MessageManager::existsAndIsCurrentThread() || juce::ComponentPeer::getNumPeers() == 0)
        return;

    auto* display = applicationDisplay();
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

namespace
{
    int queuedEvents (Display* display)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
    }
} // namespace

void Handled::start()
{
    started = true;
    posted = 0;
    ran.reset();
    if (auto* display = applicationDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
}

bool Handled::done()
{
    if (! started)
        return false;

    // First every event taken: the loop handles them as it reads them.
    if (ran == nullptr)
    {
        if (auto* display = applicationDisplay(); display != nullptr && queuedEvents (display) > 0)
        {
            wakeIfStuck();
            return false;
        }
    }
    else if (! *ran)
    {
        return false;
    }

    // Then a post behind what they posted, and one behind whatever that posted, and so on.
    if (posted == postsDeep)
        return true;
    ++posted;
    ran = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([flag = ran] { *flag = true; });
    return false;
}

void takeIntoXlibsQueue()
{
    if (auto* display = applicationDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
}

void askToPlaceWhereItIs (juce::Component& window)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    if (system == nullptr || peer == nullptr)
        return;
    // What JUCE's peer does as it paints after a pause (its picture then made anew): the same call, the same place.
    const auto bounds = juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer->getBounds());
    system->setBounds ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), bounds, peer->isFullScreen());
    takeIntoXlibsQueue();
}

int waitingInXlibsQueue()
{
    auto* display = applicationDisplay();
    return display != nullptr ? queuedEvents (display) : 0;
}

bool pumpUntilUnwoken (const std::function<bool()>& predicate, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        if (predicate())
            return true;
        const bool last = juce::Time::getMillisecondCounter() >= end;
        pumpMessages (5);
        if (last)
            return predicate();
    }
}

bool handleWhatCame (int timeoutMs)
{
    auto* display = applicationDisplay();
    if (display == nullptr)
        return true;

    // The round trip takes into Xlib's queue every event the server has sent for what the application asked so far.
    // Those carry a serial no later than the last request sent before it: once the queue is empty, or begins with
    // an event made after it (a window repainting all the time keeps the queue from ever emptying), they are handled.
    unsigned long lastBefore = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        lastBefore = NextRequest (display) - 1;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
    const auto handledUpToTheRoundTrip = [display, lastBefore]
    {
        // With the last of the application's windows gone (a job's window deleted meanwhile), what waits in Xlib's
        // queue is for none of them, and nothing wakes the loop for it.
        if (juce::ComponentPeer::getNumPeers() == 0)
            return true;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return true;
        XEvent head {};
        XPeekEvent (display, &head); // does not wait: an event is queued
        return head.xany.serial > lastBefore;
    };
    if (! pumpUntil (handledUpToTheRoundTrip, timeoutMs))
        return false;

    // Posted after whatever those events posted, so it runs after it.
    auto ran = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([ran] { *ran = true; });
    return pumpUntil ([ran] { return *ran; }, timeoutMs);
}
} // namespace XEventQueue
