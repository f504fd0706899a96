#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Key strokes as a person types them: a key press and release sent through the X server to
    the window that has the keyboard focus, read back by JUCE's own event loop. Where the X
    server gives no window the focus (no window manager has set one), they go to the native
    window of the component that holds JUCE's keyboard focus, else to the front modal window's.
    Returns false without an X server or such a window.
*/
namespace KeyStrokes
{
enum class Key { returnKey, escapeKey, spaceKey, tabKey, leftKey, rightKey, upKey, downKey, digit5 };

bool press (Key key);

/** A key typed as a person types it (XTest): the X server hands it to the window that holds its focus, and
    to no window where its focus lies on the root window. The server has taken it when this returns. False
    without an X server that takes fake input. */
bool typeOnTheServer (Key key);

/** Each half of typeOnTheServer alone: the key goes down and stays down, or comes up. */
bool pressOnTheServer (Key key);
bool releaseOnTheServer (Key key);

/** press, then the message loop runs a while, so that JUCE reads the key before anything asks
    the X server a question: a reply read first takes the key into Xlib's queue, where JUCE's
    event loop, which wakes on the connection, does not see it until more events come. */
bool pressAndRead (Key key);

/** The component that holds JUCE's keyboard focus lies inside the window. */
bool windowHasKeys (const juce::Component& window);

/** The X server's input focus is on the window's native window: a key a person types goes there.
    False without an X server or a native window. */
bool serverFocusIsIn (const juce::Component& window);
} // namespace KeyStrokes
