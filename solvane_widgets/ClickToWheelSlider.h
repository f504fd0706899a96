#pragma once

#include "WheelClaim.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/** The slider, knob or number box every page shows: it takes the mouse wheel only once it has been
    clicked and while it keeps the focus that click gave it; otherwise the wheel goes on to what holds
    it, so scrolling a panel past it never changes a value. The focus alone is not enough: a window
    that comes to the front hands it to its first control, which nobody clicked. A click anywhere on it
    counts, its text box and its "+" and "-" buttons included, and so does the wheel over those parts; what
    comes between (a menu, a box, a press elsewhere) ends it (`WheelClaim`). Tab reaches it as one control,
    and a number field so reached takes the digits typed next, as after a click on its number.

    What the person types or steps is held here for every page: a number field left empty, or holding text that is no
    number, keeps its value and sends nothing (TypedNumber); a key moves the control by one of its steps; and a control
    whose value is not known (NotKnownMark) shows no number and changes only to a value set whole (a typed number, a
    drag), never by a key or the wheel stepping from a value nobody gave it. */
class ClickToWheelSlider : public juce::Slider
{
public:
    ClickToWheelSlider();
    explicit ClickToWheelSlider (const juce::String& componentName);
    ~ClickToWheelSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void focusGained (FocusChangeType) override;
    bool keyPressed (const juce::KeyPress&) override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;
    double getValueFromText (const juce::String&) override;
    juce::String getTextFromValue (double) override;

private:
    /** Sees the clicks and the wheel on the slider and on its parts, which would keep them to themselves
        (the text box opens its editor on a click and swallows the wheel); the claim sees the clicks too. */
    struct PartWatcher : juce::MouseListener
    {
        explicit PartWatcher (ClickToWheelSlider& s) : slider (s) {}
        void mouseDown (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        ClickToWheelSlider& slider;
    };

    void wheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);

    /** A bar slider, whose number fills it: a click or Tab gives the bar the keys, not its number. */
    bool isBar() const;
    bool isNotKnown() const;
    bool namesValue (const juce::String& text, double parsed);

    /** A number typed into a control whose value is not known counts also where it equals the value the control
        holds unseen: the person set it. Called before the slider reads the typed text. */
    void takeTypedNumberWhole (juce::Label& textBox);

    /** Tab goes from control to control: the number and the "+" and "-" are parts of this one, which JUCE makes
        again (with the focus theirs) whenever the look or the enablement changes. */
    void keepPartsOutOfTab();

    /** A number typed and ended with Return or Escape leaves the focus on the slider, which keeps its outline and
        its keys (Tab goes on from it); one ended by the focus going elsewhere leaves it there. */
    struct TextBoxWatcher : juce::Label::Listener
    {
        explicit TextBoxWatcher (ClickToWheelSlider& s) : slider (s) {}
        void labelTextChanged (juce::Label*) override;
        void editorHidden (juce::Label*, juce::TextEditor&) override;
        ClickToWheelSlider& slider;
    };

    WheelClaim claim { *this };
    bool closingTextBox = false;
    PartWatcher partWatcher { *this };
    TextBoxWatcher textBoxWatcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickToWheelSlider)
};
} // namespace ferrocast::widgets
