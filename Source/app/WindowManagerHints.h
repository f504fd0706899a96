#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the window manager is told of every window the application opens besides the main one, set in one place
    that every window passes: JUCE's requests to map a window and to set its size hints.
    - Each is tied to the main window (WM_TRANSIENT_FOR), set as it is mapped: openbox, and the desktops like it,
      keep a window's transients above it, so a click on the main window never hides them.
    - Each draws its own title bar, and JUCE places it by its own corner, as if it had no frame: its size hints say
      so (StaticGravity). A manager that frames it anyway (twm puts a title bar on every window) otherwise takes
      the place asked for as its frame's and puts the window lower by a title bar at each move JUCE asks for (its
      paint after a pause, as when another window opens).
    Menus and tooltips, which no manager handles, and the main window (JUCE places it by its frame) are left alone.
    And for every window, the main one too, JUCE's request to move and size a window to where it already is goes no
    further: a manager's answer to it would close the menu or list open in the window.
*/
class WindowManagerHints
{
public:
    /** From now on: the tie and the hints for every window but the one MainWindowArea names as the main one, the
        request to stay put for every window the manager handles. */
    static void install();
};
