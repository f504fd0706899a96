#pragma once

/**
    The modifier keys the application takes as held are those the X server reports held with each key typed.
    JUCE follows Shift, Ctrl and Alt by the presses and releases its windows receive; a window manager's own keys
    take the keyboard from every window while they work, so a release made then never reaches the application:
    after Alt+Tab to one of its windows, JUCE still holds Alt down, Escape reads as Alt+Escape and closes nothing
    until a click (whose event carries the true state) sets it right. Each key event carries the state at its
    moment; JUCE is told it before it reads the key.
*/
class WindowManagerKeys
{
public:
    /** From now on, for every window of the application. */
    static void install();
};
