/*
 * Runs the form for entering a control's name. OK and Return both end in buttonClicked, which
 * trims and checks the text, hands an accepted name to onAccept and then closes the surrounding
 * dialog; a refused name only brings up a warning. parentHierarchyChanged moves the keyboard focus
 * into the field once, after the form has reached the desktop.
 */
#include "HeronEditNameOptions.h"
#include "HeronControlName.h"
#include "common/UserPrompts.h"

namespace Solvane::Heron
{
const char* const HeronEditNameOptions::allowedCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_ ";
const char* const HeronEditNameOptions::allowedText = "Only letters, numbers, spaces and _ are allowed";

HeronEditNameOptions::HeronEditNameOptions (const juce::String& currentName, std::function<void (const juce::String&)> onAcceptToUse)
    : onAccept (std::move (onAcceptToUse))
{
    addAndMakeVisible (hintLabel);

    nameEditor.setMultiLine (false, true);
    // Refused as typed, so that the field never shows a name OK would refuse.
    nameEditor.setInputRestrictions (HeronControlName::length, allowedCharacters);
    nameEditor.setSelectAllWhenFocused (true);
    // Escape and Return go on to the dialog: Escape closes it even while the person types here.
    nameEditor.setEscapeAndReturnKeysConsumed (false);
    // setText bypasses the input restrictions, so a current name with other characters is shown
    // unchanged and is checked at OK.
    nameEditor.setText (currentName, juce::dontSendNotification);
    nameEditor.addListener (this);
    addAndMakeVisible (nameEditor);

    okButton.addListener (this);
    cancelButton.addListener (this);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    setSize (width, height);
}

HeronEditNameOptions::~HeronEditNameOptions()
{
    nameEditor.removeListener (this);
}

// The window is found among the parents; without a DialogWindow there this does nothing.
void HeronEditNameOptions::close (int result)
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}

void HeronEditNameOptions::buttonClicked (juce::Button* button)
{
    // Every button but OK counts as Cancel, and onAccept is not called.
    if (button != &okButton)
    {
        close (0);
        return;
    }

    // Outer spaces go before the check, so " lead 1 " reaches onAccept as "LEAD 1".
    const auto text = nameEditor.getText().trim();

    if (! HeronControlName::isAcceptable (text))
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Invalid Characters",
                                                juce::String (allowedText) + ".", "OK");
        return;
    }

    if (onAccept != nullptr)
        onAccept (text.toUpperCase());

    close (1);
}

void HeronEditNameOptions::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &nameEditor)
        buttonClicked (&okButton);
}

void HeronEditNameOptions::parentHierarchyChanged()
{
    // This runs at every change of parents, so focusAsked lets just one request through, and only
    // once the form sits inside a window on the desktop.
    if (focusAsked || getTopLevelComponent() == this || ! getTopLevelComponent()->isOnDesktop())
        return;

    // The dialog takes the keyboard focus itself as it becomes modal, right after it reaches the
    // desktop; the field takes it over once that has happened.
    focusAsked = true;
    // The form may be deleted before the posted call runs; the SafePointer is null then.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<HeronEditNameOptions> (this)]
    {
        if (safe != nullptr && safe->nameEditor.isShowing())
            safe->nameEditor.grabKeyboardFocus();
    });
}

void HeronEditNameOptions::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF605E5F));
}

void HeronEditNameOptions::resized()
{
    // At 360 by 160 the inner area is 320 by 120: hint at y 20 to 40, field at 50 to 80, buttons
    // at 110 to 140. Each take is capped at what is left, so a smaller form shrinks the later
    // parts.
    auto area = getLocalBounds().reduced (20);
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));

    hintLabel.setBounds (area.removeFromTop (juce::jmin (20, area.getHeight())));
    auto strip = area.removeFromBottom (juce::jmin (30, area.getHeight()));
    cancelButton.setBounds (strip.removeFromRight (juce::jmin (80, strip.getWidth())));
    strip.removeFromRight (juce::jmin (20, strip.getWidth()));
    okButton.setBounds (strip.removeFromRight (juce::jmin (80, strip.getWidth())));

    area.removeFromTop (juce::jmin (10, area.getHeight()));
    nameEditor.setBounds (area.removeFromTop (juce::jmin (30, area.getHeight())));
}
} // namespace Solvane::Heron
