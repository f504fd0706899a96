#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the X server shows, as opposed to what a component would paint now: the tests
    that check a window's screen catch repaints that never happened.
    Both need a DISPLAY (the XVFB tests have one).
*/
namespace screen
{
/** The pixels of a window on the desktop (or of an area of it) as the X server holds them;
    null when it has no mapped native window. */
juce::Image grab (juce::Component& window, juce::Rectangle<int> area = {});

/** The pixels of an area of the screen as the X server shows them (read from the root window): whatever window is
    in front there, or the stale picture of one that went and was not painted over. Null off the screen. */
juce::Image grabScreen (juce::Rectangle<int> screenArea);

/** The mapped top-level X windows of the display whose title is the given one. */
int countMappedWindowsTitled (const juce::String& title);

/** Whether the X server shows the first window's native window in front of the second's (both mapped children of
    the root, as without a window manager); false when either has none. */
bool isInFrontOf (juce::Component& window, juce::Component& other);

/** Asks the X server to resize the window's native window, as a window manager's maximise or `xdotool windowsize`
    does; the application learns of it as of any such change. False without an X server or a native window. */
bool resizeOnTheServer (juce::Component& window, int width, int height);

/** Whether the X server shows the window's area (all of it when empty) as the window paints it now, but for a
    hundredth of its pixels: text can round apart between the two. */
bool showsAsPainted (juce::Component& window, juce::Rectangle<int> area = {});

/** The window's pixels once the X server shows what it paints, waiting for that rather than for a time (a busy
    machine paints late); null when it never does within the time. */
juce::Image grabOncePainted (juce::Component& window, int timeoutMs = 60000);

/** The number of pixels whose colours differ by more than the tolerance in any channel. */
int countDifferentPixels (const juce::Image& a, const juce::Image& b, int tolerance = 8);
} // namespace screen
