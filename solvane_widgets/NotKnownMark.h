#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/**
    Marks a control whose value is not known (never read from its controller, nor loaded or set since it
    was found): the look draws such a control so that its value is not taken for one read. The mark is a
    property of the component, so every page and the look share it without knowing each other.
*/
class NotKnownMark
{
public:
    static const juce::Identifier property; // "notKnown"

    /** Sets or clears the mark and repaints the control where it changed. */
    static void set (juce::Component& control, bool notKnown);

    static bool isSet (const juce::Component& control);
};
} // namespace ferrocast::widgets
