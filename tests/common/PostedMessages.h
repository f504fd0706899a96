#pragma once

#include "TestHelpers.h"
#include "XEventQueue.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** Runs the message loop until every message posted before now has been handled: a click's, a focus change's news to
    its listeners, the outline drawn after it. The queue hands messages on in the order they were posted, so this
    waits on those messages themselves, however long the machine takes, and not on a time. */
inline bool handlePostedMessages()
{
    auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return pumpUntil ([handled] { return *handled; }, 60000);
}

/** Runs the message loop until every event the window system has sent so far has been handled and every message
    posted before now, and what those posted in turn, has run: a check that something did NOT happen looks at what
    the application made of everything that could have caused it, whatever the machine's speed. */
inline bool handleWhatCameAndPosted()
{
    // With none of the application's windows on the desktop no event is for it: what a window gone left in Xlib's
    // queue is never read (nothing wakes the loop for it), and need not be. The round trip still sends the server
    // whatever the application asked of it.
    if (juce::ComponentPeer::getNumPeers() == 0)
    {
        XEventQueue::takeIntoXlibsQueue();
        return handlePostedMessages();
    }
    return XEventQueue::handleWhatCame() && handlePostedMessages();
}
