#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** Looks up the piano roll's colours so that a grid paints visibly before any look and
    feel has given them values. */
class PianoGridColours
{
public:
    /** The colour set on the component or one of its parents, else the look and feel's,
        else the library's default. */
    static juce::Colour find (const juce::Component& component, int colourId);

    /** The library's default for one of the grid's colour identifiers (transparent black for
        unknown identifiers). */
    static juce::Colour getDefault (int colourId);
};

} // namespace ferrocast::widgets
