#pragma once

#include <functional>
#include <memory>

namespace juce
{
class Component;
}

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

/** Runs the message loop until every event the X server has sent the application so far has been handled, and
    whatever handling them posted has run: what the window system did with the windows then holds, however long
    it took. False when that took longer than the timeout. Message thread. */
bool handleWhatCame (int timeoutMs = 60000);

/** A round trip on the application's connection, as JUCE and the program make at any moment (JUCE syncs as it
    destroys a window): every event the X server has sent the application so far is then in Xlib's queue. Message
    thread. */
void takeIntoXlibsQueue();

/** Asks the window system to place the window where it is and at its size, as JUCE does for a window it paints
    after a pause (it frees the window's picture when idle a few seconds, and places the window again as it makes a
    new one): the request then reaches the X server, and its manager if one runs. Message thread. */
void askToPlaceWhereItIs (juce::Component& window);

/** The events in Xlib's queue that JUCE's loop has not read from it yet; 0 without an X connection. */
int waitingInXlibsQueue();

/** Runs the message loop as the application runs it, without the wake-ups the tests' other waits send, until the
    predicate holds: what the application does with events waiting in Xlib's queue is then its own. False when it
    did not hold within the timeout. Message thread. */
bool pumpUntilUnwoken (const std::function<bool()>& predicate, int timeoutMs = 20000);

/** handleWhatCame for a test that runs no loop of its own (a timer inside a modal window's loop): start() takes the
    events the X server has sent so far, and each later turn of the loop asks done(), which holds once they have been
    handled and what their handling posted (a few posts deep) has run. However slow the machine, a key sent before
    start() has then been read and acted on, so a window it should have closed and did not is a fault at once.
    Message thread. */
class Handled
{
public:
    void start();
    bool done();

private:
    static constexpr int postsDeep = 3;
    bool started = false;
    int posted = 0;
    std::shared_ptr<bool> ran;
};
} // namespace XEventQueue
