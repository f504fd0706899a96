#pragma once

/**
    JUCE's event loop reads the application's X connection only when the connection has data. A round trip JUCE
    makes meanwhile (a window brought to front syncs with the server) takes the events that have come into Xlib's
    own queue, where the loop does not see them until more come: a key or click a test sent then waits for ever in
    an application that is otherwise idle, and the longer the machine takes, the likelier that round trip falls
    between the event's arrival and the loop's read.
*/
namespace XEventQueue
{
/** Events wait unread in Xlib's queue: an event that means nothing to the application is sent to one of its
    windows, which wakes the loop, and the loop takes them all. Nothing without an X connection. Message thread. */
void wakeIfStuck();
} // namespace XEventQueue
