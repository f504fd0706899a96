/*
 * Holds one integer between minimum and maximum and reports it through onValueChange. Arrow
 * presses and wheel turns go through stepBy, which clamps, shows and reports at once, while typed
 * digits wait in the text field until commitText reads them. The field merely displays value, so
 * code that sets value from outside also has to call showValue. The arrows fill a square at the
 * right end, as wide as the control is high; hover, layout and painting each work that out from
 * the current size and must agree.
 */
#include "BelugaNumberSpinner.h"
#include "TypedNumber.h"

namespace Solvane
{
namespace
{
const juce::Colour amber (0xFFFFB608);
}

BelugaNumberSpinner::BelugaNumberSpinner()
{
    textField.setInputRestrictions (4, "0123456789");
    textField.setJustification (juce::Justification::centredLeft);
    textField.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::textColourId, amber);
    textField.setColour (juce::TextEditor::focusedOutlineColourId, amber);
    textField.addListener (this);
    addAndMakeVisible (textField);
    // A click on the arrows makes it the control in use, which then takes the wheel.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

BelugaNumberSpinner::~BelugaNumberSpinner()
{
    textField.removeListener (this);
}

void BelugaNumberSpinner::showValue (int v)
{
    textField.setText (juce::String (v), juce::dontSendNotification);
}

void BelugaNumberSpinner::notify()
{
    if (onValueChange != nullptr)
        onValueChange (value);
}

void BelugaNumberSpinner::updateHover (juce::Point<int> p)
{
    // At 100 by 25 the arrows start at x 75; y 0 to 11 is the up half and 12 onward the down half.
    // Repainting is limited to a change of half, as this runs on each mouse move.
    const int h = getHeight();
    const bool inArrows = p.x >= getWidth() - h;
    const bool up = inArrows && p.y < h / 2;
    const bool down = inArrows && p.y >= h / 2;
    if (up != upHovered || down != downHovered)
    {
        upHovered = up;
        downHovered = down;
        repaint();
    }
}

void BelugaNumberSpinner::mouseEnter (const juce::MouseEvent& e) { updateHover (e.getPosition()); }
void BelugaNumberSpinner::mouseMove (const juce::MouseEvent& e) { updateHover (e.getPosition()); }

void BelugaNumberSpinner::mouseExit (const juce::MouseEvent&)
{
    upHovered = downHovered = upPressed = downPressed = false;
    repaint();
}

void BelugaNumberSpinner::mouseUp (const juce::MouseEvent&)
{
    upPressed = downPressed = false;
    repaint();
}

void BelugaNumberSpinner::stepBy (int delta)
{
    // A step past a limit lands on it: 126 plus 5 gives 127. The value is reported even when the
    // clamp left it unchanged.
    value = juce::jlimit (minimum, maximum, value + delta);
    showValue (value);
    notify();
}

void BelugaNumberSpinner::mouseDown (const juce::MouseEvent& e)
{
    // Brings the hover flags up to date first, because they decide which way to step and a press
    // may come without a move before it.
    updateHover (e.getPosition());
    upPressed = upHovered;
    downPressed = downHovered;
    if (upHovered)
        stepBy (step);
    else if (downHovered)
        stepBy (-step);
    repaint();
}

void BelugaNumberSpinner::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Scrolling a panel past the spinner must not change it: the wheel steps it only once it has been clicked
    // and while it keeps that focus. The focus alone is not enough: a window brought to the front hands it on.
    if (! claim.holds())
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }
    stepBy (wheel.deltaY > 0 ? step : -step);
}

void BelugaNumberSpinner::focusLost (FocusChangeType)
{
    claim.focusChanged();
}

// Focus moving into or out of the digits reaches the spinner through this callback, as the text
// field is a child component.
void BelugaNumberSpinner::focusOfChildComponentChanged (FocusChangeType)
{
    claim.focusChanged();
}

int BelugaNumberSpinner::readText() const
{
    // getIntValue turns empty text into 0, hence the isNumber test before commitText comes here.
    return juce::jlimit (minimum, maximum, textField.getText().getIntValue());
}

// Digits being typed are no value yet: "250" would otherwise send 2, 25 and 100.
void BelugaNumberSpinner::textEditorTextChanged (juce::TextEditor&) {}

void BelugaNumberSpinner::commitText()
{
    // An emptied field keeps its value and shows it again: it names no number to send.
    if (! ferrocast::widgets::TypedNumber::isNumber (textField.getText()))
    {
        showValue (value);
        return;
    }

    // With limits of 0 and 127, "250" is shown as 127 and reported only if value was something
    // else. Return followed by a loss of focus commits twice, but the second time typed equals
    // value and nothing is sent.
    const int typed = readText();
    showValue (typed);
    if (typed != value)
    {
        value = typed;
        notify();
    }
}

void BelugaNumberSpinner::textEditorReturnKeyPressed (juce::TextEditor&) { commitText(); }
void BelugaNumberSpinner::textEditorFocusLost (juce::TextEditor&) { commitText(); }

void BelugaNumberSpinner::resized()
{
    const int h = getHeight();
    // Ends exactly where the arrow square starts; a wider field would swallow clicks meant for the
    // arrows.
    textField.setBounds (1, 0, juce::jmax (0, getWidth() - h - 1), h);
}

void BelugaNumberSpinner::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xFF333333));
    g.fillRect (bounds.translated (0.5f, 0.5f).reduced (0.5f));

    const float h = bounds.getHeight();
    const float zoneX = bounds.getWidth() - h;
    g.setColour (juce::Colour (0xFF585858));
    g.drawLine (zoneX, 2.0f, zoneX, h - 2.0f, 1.0f);
    g.drawLine (zoneX, h * 0.5f, bounds.getWidth(), h * 0.5f, 1.0f);

    // At height 25, s is 5: the up triangle spans y 2 to 12 around 7, and the down one 13 to 23
    // around 18.
    const float s = 0.2f * h;
    const float cx = zoneX + h * 0.5f;
    auto triangle = [&] (float cy, bool up, bool active)
    {
        juce::Path p;
        const float apex = up ? cy - s : cy + s;
        const float base = up ? cy + s : cy - s;
        p.addTriangle (cx, apex, cx - 1.3f * s, base, cx + 1.3f * s, base);
        g.setColour (active ? amber.darker (0.3f) : amber);
        g.fillPath (p);
    };
    triangle (0.28f * h, true, upHovered || upPressed);
    triangle (0.72f * h, false, downHovered || downPressed);
}
} // namespace Solvane
