#pragma once

#include "WheelClaim.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/** An integer field with up and down arrows, the mouse wheel (once clicked, while it keeps the focus) and typed
    digits, which count once committed with Return or by leaving the field. */
class BelugaNumberSpinner : public juce::Component, private juce::TextEditor::Listener
{
public:
    BelugaNumberSpinner();
    ~BelugaNumberSpinner() override;

    /** Shows the value in the text field without a notification. */
    void showValue (int v);
    juce::TextEditor& getTextField() { return textField; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void focusLost (FocusChangeType) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (int)> onValueChange;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    void updateHover (juce::Point<int> p);
    void stepBy (int delta);
    void commitText();
    int readText() const;
    void notify();

    juce::TextEditor textField;

    ferrocast::widgets::WheelClaim claim { *this }; // clicked by the person (the digits too), and nothing else since

public:
    int minimum = 0;
    int maximum = 127;
    int step = 1;
    int value = 0;
    bool upHovered = false, downHovered = false;
    bool upPressed = false, downPressed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaNumberSpinner)
};
} // namespace Solvane
