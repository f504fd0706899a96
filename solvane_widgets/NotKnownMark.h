#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/**
    Marks a control whose value is not known (never read from its controller, nor loaded or set since it
    was found): the look draws such a control so that its value is not taken for one read. The mark is a
    property of the component, so every page and the look share it without knowing each other.

    A combo box marked so takes any item the person chooses from its list as their choice, the item it
    holds unseen (its default) too: JUCE's box tells its listeners only of a change of its selected id,
    so that item would otherwise change, send and mark nothing.
*/
class NotKnownMark
{
public:
    static const juce::Identifier property; // "notKnown"

    /** Sets or clears the mark and repaints the control where it changed. */
    static void set (juce::Component& control, bool notKnown);

    static bool isSet (const juce::Component& control);

private:
    class ListChoice;
    class ListOpening;

    /** Gives every item of the box's list the callback that makes its choice a change while the box is marked. */
    static void takeEveryChoice (juce::ComboBox& box);
};
} // namespace ferrocast::widgets
