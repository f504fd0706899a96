#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The keyboard focus goes only where a person puts it: into the control clicked (or reached with Tab).
    JUCE hands a click on an empty spot, or on a control that takes no keys, to the first control that
    wants the focus near it, and a control taken away hands its focus on the same way: a button so
    chosen takes Return, a box takes the arrows, a grid takes Delete, all unseen. One object of this
    class watches every click of the application: a click leaves the focus on the component clicked or
    on one that holds it, else gives it to the nearest holder that takes it for itself (a viewport, a
    window) or to nothing. The traverser it makes, given by a page container, names no control by
    default, so nothing inside gets a focus that nobody gave it. */
class KeyFocusRule : private juce::MouseListener
{
public:
    KeyFocusRule();
    ~KeyFocusRule() override;

    /** For a container's createKeyboardFocusTraverser(): Tab moves as usual, but no control is the
        default one that a click beside it or a control's removal would hand the focus to. */
    static std::unique_ptr<juce::ComponentTraverser> createTraverser();

private:
    void mouseDown (const juce::MouseEvent&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyFocusRule)
};
} // namespace ferrocast::widgets
