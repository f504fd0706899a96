#pragma once

#include <juce_core/juce_core.h>

/**
    Keeps no event of the window system waiting unread in the application's X connection.
    JUCE's event loop reads the connection only when the connection has data. Any round trip made meanwhile (JUCE
    syncing as it destroys a window, a paint waiting for the server, a question about a window) takes the events
    that came with the answer into Xlib's own queue, where the loop does not see them until more data comes: the
    main window's news that a closed window uncovered part of it waited there until the pointer moved, and the
    closed window's picture stayed as long. Each event taken into that queue now has the loop's own X handling run
    soon after, from a message, for whatever read it.
*/
class XQueueWatch
{
public:
    /** From now on, for JUCE's connection; once is enough. Message thread. */
    static void install();
};
