#include "ClickToWheelSlider.h"
#include "NotKnownMark.h"
#include "TypedNumber.h"

#include <cmath>

namespace ferrocast::widgets
{
ClickToWheelSlider::ClickToWheelSlider() : ClickToWheelSlider (juce::String()) {}

ClickToWheelSlider::ClickToWheelSlider (const juce::String& componentName)
    : juce::Slider (componentName)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    addMouseListener (&partWatcher, true);
    keepPartsOutOfTab();
}

ClickToWheelSlider::~ClickToWheelSlider()
{
    removeMouseListener (&partWatcher);
    for (auto* part : getChildren())
        if (auto* textBox = dynamic_cast<juce::Label*> (part))
            textBox->removeListener (&textBoxWatcher);
}

// A click handed straight to the slider (as a page's own code or a test does) reaches no listener: it counts too.
void ClickToWheelSlider::mouseDown (const juce::MouseEvent& e)
{
    claim.claim();
    juce::Slider::mouseDown (e);
}

void ClickToWheelSlider::PartWatcher::mouseDown (const juce::MouseEvent& e)
{
    // A bar is its number: a click takes the bar, whose keys then step it; a double click (or a digit typed) opens the
    // number for typing. Set at each click: JUCE sets the box editable by a single click again whenever it remakes it.
    if (auto* textBox = dynamic_cast<juce::Label*> (e.originalComponent); textBox != nullptr && slider.isBar()
        && textBox->getParentComponent() == &slider)
        textBox->setEditable (false, slider.isTextBoxEditable() && slider.isEnabled(), false);

    // A part that takes no focus of its own (the text box) leaves it where it was.
    if (! slider.hasKeyboardFocus (true))
        slider.grabKeyboardFocus();
}

bool ClickToWheelSlider::isBar() const
{
    return getSliderStyle() == LinearBar || getSliderStyle() == LinearBarVertical;
}

// Each wheel event takes one path: the slider's own through mouseWheelMove, a part's through the watcher (which sees
// it whether the part keeps it or passes it on up here). Told apart by where the event began, not by its time: two
// turns can come within one millisecond.
void ClickToWheelSlider::PartWatcher::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    if (e.originalComponent != &slider)
        slider.wheel (e.getEventRelativeTo (&slider), details);
}

void ClickToWheelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    // A part a modal part blocks reaches no watcher: the wheel claim hands its turn here.
    if (isParentOf (e.originalComponent) && ! e.originalComponent->isCurrentlyBlockedByAnotherModalComponent())
        return;
    wheel (e, details);
}

void ClickToWheelSlider::wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    if (! claim.holds())
    {
        juce::Component::mouseWheelMove (e, details);
        return;
    }

    // The wheel steps from the value shown: a value not known is none to step from.
    if (isNotKnown())
        return;

    // The wheel ends typing in the text box; the focus leaves with its editor and comes back here.
    {
        const juce::ScopedValueSetter<bool> closing (closingTextBox, true);
        hideTextBox (false);
        if (! hasKeyboardFocus (true))
            grabKeyboardFocus();
    }
    juce::Slider::mouseWheelMove (e, details);
}

void ClickToWheelSlider::focusOfChildComponentChanged (FocusChangeType cause)
{
    if (! closingTextBox)
        claim.focusChanged();
    juce::Slider::focusOfChildComponentChanged (cause);
}

void ClickToWheelSlider::focusGained (FocusChangeType cause)
{
    juce::Slider::focusGained (cause);
    // Reached with Tab, a number field takes the digits typed next: none is lost to a field that only holds the focus.
    // A bar takes them too, as it holds the focus (its arrows step it).
    if (cause == focusChangedByTabKey && ! isBar() && getTextBoxPosition() != NoTextBox && isTextBoxEditable() && isEnabled())
        showTextBox();
}

bool ClickToWheelSlider::keyPressed (const juce::KeyPress& key)
{
    // Tab out of the number being typed: the number counts, and the focus goes to the control before or after this
    // one, not back to this one (which its text box would see as the one before it).
    if (key.isKeyCode (juce::KeyPress::tabKey) && hasKeyboardFocus (true) && ! hasKeyboardFocus (false))
    {
        hideTextBox (false);
        moveKeyboardFocusToSibling (! key.getModifiers().isShiftDown());
        return true;
    }

    // Holding the focus itself (a bar clicked, a knob given the keys back), it opens its number for typing at a digit
    // typed (which goes in) or at Return: the digits go into its number, not nowhere.
    if (hasKeyboardFocus (false) && getTextBoxPosition() != NoTextBox && isTextBoxEditable() && isEnabled()
        && ! key.getModifiers().isCommandDown()
        && ! key.getModifiers().isCtrlDown() && ! key.getModifiers().isAltDown())
    {
        const auto typed = key.getTextCharacter();
        const bool startsNumber = juce::CharacterFunctions::isDigit (typed) || typed == '-' || typed == '.';
        if (startsNumber || key.isKeyCode (juce::KeyPress::returnKey))
        {
            showTextBox();
            for (auto* part : getChildren())
                if (auto* textBox = dynamic_cast<juce::Label*> (part))
                    if (auto* editor = textBox->getCurrentTextEditor(); editor != nullptr && startsNumber)
                        editor->insertTextAtCaret (juce::String::charToString (typed));
            return true;
        }
    }

    // The arrows step from the value shown (by the slider's interval): a value not known is none to step from.
    const bool arrow = key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey)
                       || key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::rightKey);
    if (arrow && ! key.getModifiers().isAnyModifierKeyDown() && isNotKnown())
        return true;

    return juce::Slider::keyPressed (key);
}

bool ClickToWheelSlider::isNotKnown() const
{
    return NotKnownMark::isSet (*this);
}

double ClickToWheelSlider::getValueFromText (const juce::String& text)
{
    const auto parsed = juce::Slider::getValueFromText (text);

    // Nothing typed, or no number: the value stays, and the box shows it again.
    return namesValue (text, parsed) ? parsed : getValue();
}

bool ClickToWheelSlider::namesValue (const juce::String& text, double parsed)
{
    // The suffix the box shows ("%", " BPM") is no number, nor part of a word the slider shows for a value.
    const auto suffix = getTextValueSuffix().trim();
    const auto withoutSuffix = [&suffix] (const juce::String& s)
    {
        const auto t = s.trim();
        return suffix.isNotEmpty() && t.endsWithIgnoreCase (suffix) ? t.dropLastCharacters (suffix.length()).trim() : t;
    };
    return TypedNumber::namesValue (withoutSuffix (text), parsed,
                                    [this, withoutSuffix] (double v) { return withoutSuffix (juce::Slider::getTextFromValue (v)); });
}

juce::String ClickToWheelSlider::getTextFromValue (double value)
{
    // A value not known shows no number (the look draws its mark), and a number typed over it always differs from the
    // box's text, so it reaches the slider even where it equals the value held unseen.
    return isNotKnown() ? juce::String() : juce::Slider::getTextFromValue (value);
}

void ClickToWheelSlider::takeTypedNumberWhole (juce::Label& textBox)
{
    if (! isNotKnown())
        return;

    const auto typed = textBox.getText();
    const auto range = getRange();
    if (range.getLength() <= 0.0)
        return;

    const auto parsed = juce::Slider::getValueFromText (typed);
    if (! namesValue (typed, parsed))
        return;

    const auto interval = getInterval();
    auto value = range.clipValue (snapValue (parsed, notDragging));
    if (interval > 0.0)
        value = range.clipValue (range.getStart() + interval * std::floor ((value - range.getStart()) / interval + 0.5));

    if (value != getValue())
        return;

    // The slider tells its listeners only of a change: it is moved aside unheard, so the typed number, read next, is one.
    juce::Slider::setValue (value == range.getEnd() ? range.getStart() : range.getEnd(), juce::dontSendNotification);
    textBox.setText (typed, juce::dontSendNotification);
}

void ClickToWheelSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();
    keepPartsOutOfTab();
}

void ClickToWheelSlider::enablementChanged()
{
    juce::Slider::enablementChanged();
    keepPartsOutOfTab();
}

void ClickToWheelSlider::keepPartsOutOfTab()
{
    for (auto* part : getChildren())
    {
        part->setWantsKeyboardFocus (false);
        if (auto* textBox = dynamic_cast<juce::Label*> (part))
            textBox->addListener (&textBoxWatcher);
    }
}

void ClickToWheelSlider::TextBoxWatcher::labelTextChanged (juce::Label* textBox)
{
    if (textBox != nullptr)
        slider.takeTypedNumberWhole (*textBox);
}

void ClickToWheelSlider::TextBoxWatcher::editorHidden (juce::Label*, juce::TextEditor& editor)
{
    // Told before the editor goes: while it still holds the focus, nothing else has taken it.
    if (editor.hasKeyboardFocus (false) && slider.isShowing() && slider.isEnabled())
    {
        const juce::ScopedValueSetter<bool> closing (slider.closingTextBox, true);
        slider.grabKeyboardFocus();
    }
}
} // namespace ferrocast::widgets
