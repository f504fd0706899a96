#include "ClickToWheelSlider.h"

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

void ClickToWheelSlider::PartWatcher::mouseDown (const juce::MouseEvent&)
{
    // A part that takes no focus of its own (the text box) leaves it where it was.
    if (! slider.hasKeyboardFocus (true))
        slider.grabKeyboardFocus();
}

void ClickToWheelSlider::PartWatcher::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    slider.wheel (e.getEventRelativeTo (&slider), details);
}

void ClickToWheelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    wheel (e, details);
}

void ClickToWheelSlider::wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    // A part that passes the wheel on reaches this twice: once itself, once through the watcher.
    if (e.eventTime == lastWheelTime && e.originalComponent == lastWheelOrigin)
        return;
    lastWheelTime = e.eventTime;
    lastWheelOrigin = e.originalComponent;

    if (! claim.holds())
    {
        juce::Component::mouseWheelMove (e, details);
        return;
    }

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
    if (cause == focusChangedByTabKey && getTextBoxPosition() != NoTextBox && isTextBoxEditable() && isEnabled())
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
    return juce::Slider::keyPressed (key);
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
