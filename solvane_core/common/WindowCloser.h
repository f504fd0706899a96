#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Closes windows so that nothing of them stays on the screen. Without a window manager
    (an X server on its own), the server's requests to repaint what a closed window
    uncovered can wait in the client's queue until the next input event, such as a
    pointer move, so the windows below repaint that area themselves at once.
*/
class WindowCloser
{
public:
    /** Hides the window and takes it off the desktop, stops its progress bars and has the
        other windows repaint what it covered. A hidden window left on the desktop keeps its
        native window and that window's display timer running. */
    static void close (juce::Component& window);

    /** Every other showing window repaints its part of the screen area. */
    static void repaintCovered (juce::Rectangle<int> screenArea, const juce::Component* closed = nullptr);

    /** Every showing window repaints itself whole: for a window whose place is not known,
        such as a file chooser that has gone. */
    static void repaintAll();
};
} // namespace Solvane
