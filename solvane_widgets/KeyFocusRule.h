#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The keyboard focus goes only where a person puts it: into the control clicked (or reached with Tab),
    and the control holding it shows it.
    JUCE hands a click on an empty spot, or on a control that takes no keys, to the first control that
    wants the focus near it, and a control taken away hands its focus on the same way: a button so
    chosen takes Return, a box takes the arrows, a grid takes Delete, all unseen. One object of this
    class watches every click of the application: a click leaves the focus on the component clicked or
    on one that holds it, else gives it to the nearest holder that takes it for itself (a viewport, a
    window) or to nothing. A picture drawn inside a control (the keys beside a note grid) is not the
    control: a click on it is a click beside the control. A window that gets the system's focus back
    with the first click into it gives it to what that click chose, not to what held it before another
    window took it. The traverser it makes, given by a page container, names no control by default, so
    nothing inside gets a focus that nobody gave it; Tab still moves from control to control. */
class KeyFocusRule : private juce::MouseListener,
                     private juce::FocusChangeListener
{
public:
    KeyFocusRule();
    ~KeyFocusRule() override;

    /** For a container's createKeyboardFocusTraverser(): Tab moves as usual, but no control is the
        default one that a click beside it or a control's removal would hand the focus to. */
    static std::unique_ptr<juce::ComponentTraverser> createTraverser();

    /** Marks a component drawn inside a control as a picture of something (the key column of a note
        grid): a click on it gives that control no focus. */
    static void markAsPicture (juce::Component&);
    static bool isPicture (const juce::Component&);

    /** Whether the focus is being given back to what a click chose, after the window it lies in got the
        system's focus back (a control that ended its click on losing the focus counts the click again). */
    static bool isGivingBackAClickFocus();

    /** Whether a component holding the focus shows the outline: a control, not a window, a viewport or a
        container of controls that only holds the focus nobody gave a control. */
    static bool showsFocusOutline (const juce::Component&);

private:
    void mouseDown (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;

    void placeFocusFor (juce::Component& clicked);
    void keepTheClickFocus (int click);

    /** What the last click chose, in the window it was made in, until the window's own focus is settled. */
    juce::Component::SafePointer<juce::Component> clickWindow, clickFocus;
    int clicks = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyFocusRule)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyFocusRule)
};
} // namespace ferrocast::widgets
