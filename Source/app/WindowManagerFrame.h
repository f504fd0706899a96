#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The frame a window manager puts round a window with a native title bar, made known to JUCE when the
    manager does not say it (twm sets no _NET_FRAME_EXTENTS). JUCE asks for a window's place as the place
    its frame is to take, less the frame it knows of: taking the frame for none, each move or resize it
    asks for (keeping the smallest size, and the move it makes when it paints again after a pause of three
    seconds, as when a box comes up) puts the window lower by the height of its title bar.
*/
class WindowManagerFrame
{
public:
    /** When a window manager framed the window without saying how, states the frame on the window as such a
        manager would, and has JUCE read it at once; a manager that keeps _NET_FRAME_EXTENTS itself is left to
        it. Returns whether the frame is known now (stated by the manager, or here); false while the window has
        no frame, or no native window, or when a window asked about went meanwhile. */
    static bool state (juce::Component& window);
};
