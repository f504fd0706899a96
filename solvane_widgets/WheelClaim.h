#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** Whether the person has chosen a control for the wheel: pressed on it (on any of its parts) and has done
    nothing else since. What takes the pointer or the keys in between ends the choice as a click elsewhere
    does: a press anywhere outside the control (on a menu bar, in a menu, in another window, also one that
    a modal window blocks) and the focus leaving the control (a box or window taking it, the application
    losing it); a modal window or menu in front of it holds the wheel while it is up. Every control that
    takes the wheel once clicked (sliders, number fields, keyboards) holds one, so the rule is kept here once. */
class WheelClaim : private juce::MouseListener
{
public:
    explicit WheelClaim (juce::Component& control);
    ~WheelClaim() override;

    /** The person pressed on the control or one of its parts (which this sees for itself). */
    void claim();

    /** The choice ends: nothing takes it back but another press on the control. */
    void end();

    /** For the control's focus callbacks: the choice ends once the focus is no longer in the control, and
        comes back with it when it was the window's getting the system's focus back that took it away
        from the click that chose the control (KeyFocusRule gives it back). */
    void focusChanged();

    /** Pressed on, still holding the focus, and nothing in front of it. While it holds, the wheel over any of
        its parts reaches it, also while one part (its number being typed) keeps the others from the pointer;
        the wheel turned elsewhere then ends the typing and scrolls what it is over. */
    bool holds() const;

private:
    // Seen for every press and wheel of the application while the control is chosen.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Sees the presses on the control and on its parts, which do not pass them on (a text box, a button). */
    struct PressWatcher : juce::MouseListener
    {
        explicit PressWatcher (WheelClaim& c) : owner (c) {}
        void mouseDown (const juce::MouseEvent&) override { owner.claim(); }
        WheelClaim& owner;
    };

    juce::Component& control;
    PressWatcher presses { *this };
    bool claimed = false;
    bool watching = false;
    bool endedByFocusLoss = false; // nothing but the focus leaving has ended the choice since the last press


    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelClaim)
};
} // namespace ferrocast::widgets
