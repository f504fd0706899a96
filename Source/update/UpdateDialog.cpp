#include "UpdateDialog.h"
#include "UserPrompts.h"

UpdateDialog::UpdateDialog (const juce::String& version, const juce::String& releaseNotes)
    : UpdateDialog (Texts { "Solvane version " + version,
                            "A new version of Solvane is available - would you like to download it?",
                            "Choose Location...",
                            "Download Solvane version " + version + "?" },
                    releaseNotes)
{
}

UpdateDialog::UpdateDialog (Texts t, const juce::String& releaseNotes) : texts (std::move (t))
{
    titleLabel.setText (texts.title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    contentLabel.setText (texts.content, juce::dontSendNotification);
    contentLabel.setFont (juce::Font (15.0f));
    contentLabel.setJustificationType (juce::Justification::topLeft);
    contentLabel.setMinimumHorizontalScale (1.0f); // its two lines, not one squeezed
    addAndMakeVisible (contentLabel);

    releaseNotesLabel.setText ("Release notes:", juce::dontSendNotification);
    releaseNotesLabel.setFont (juce::Font (15.0f));
    releaseNotesLabel.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (releaseNotesLabel);

    releaseNotesEditor.setMultiLine (true, true);
    releaseNotesEditor.setReadOnly (true);
    releaseNotesEditor.setText (releaseNotes, false);
    releaseNotesEditor.setEscapeAndReturnKeysConsumed (false); // Escape in the notes closes the window
    addAndMakeVisible (releaseNotesEditor);

    confirmButton.setButtonText (texts.confirm);
    confirmButton.onClick = [this] { finish (1); };
    addAndMakeVisible (confirmButton);

    cancelButton.setButtonText ("Cancel");
    cancelButton.onClick = [this] { finish (-1); };
    addAndMakeVisible (cancelButton);

    setSize (width, height);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

UpdateDialog::~UpdateDialog()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    if (heardWindow != nullptr)
        heardWindow->removeKeyListener (this);
}

void UpdateDialog::parentHierarchyChanged()
{
    auto* window = getTopLevelComponent();
    if (window == heardWindow.getComponent())
        return;
    if (heardWindow != nullptr)
        heardWindow->removeKeyListener (this);
    heardWindow = window != this ? window : nullptr;
    if (heardWindow != nullptr)
        heardWindow->addKeyListener (this);
}

bool UpdateDialog::keyPressed (const juce::KeyPress& key, juce::Component* window)
{
    // Reached only when nothing inside used the key. The window holds the keyboard itself as it comes up, and
    // again for a moment whenever the window system's late news of its focus is read (on a bare X server that
    // may be just as the key comes): Return there is Cancel's, never the download's.
    if (key != juce::KeyPress::returnKey || juce::Component::getCurrentlyFocusedComponent() != window)
        return false;
    finish (-1);
    return true;
}

void UpdateDialog::globalFocusChanged (juce::Component* focused)
{
    // The window takes the keyboard itself as it comes up, and again each time the window system's news of its focus
    // comes (late, on a bare X server): until the person moves the focus, the window hands it to Cancel.
    auto* window = getTopLevelComponent();
    if (focused == nullptr || window == this || (focused != window && ! window->isParentOf (focused)))
        return;

    if (focused != window)
        personMovedTheFocus = personMovedTheFocus || focused != &cancelButton;
    else if (! personMovedTheFocus)
        cancelButton.grabKeyboardFocus();
}

void UpdateDialog::launchDialog (const juce::String& version, const juce::String& releaseNotes,
                                 std::function<void (int)> onResult)
{
    launch (std::make_unique<UpdateDialog> (version, releaseNotes), std::move (onResult));
}

void UpdateDialog::launch (std::unique_ptr<UpdateDialog> dialog, std::function<void (int)> onResult)
{
    const auto windowTitle = dialog->texts.windowTitle;
    const auto summary = dialog->getSummary();
    const auto confirm = dialog->texts.confirm;
    Solvane::UserPrompts::get().showDialogAsync (std::move (dialog), windowTitle, summary, confirm, std::move (onResult));
}

juce::String UpdateDialog::getSummary() const
{
    return texts.title + "\n" + texts.content + "\n\nRelease notes:\n" + releaseNotesEditor.getText();
}

void UpdateDialog::finish (int result)
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}

void UpdateDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff505050));

    if (icon != nullptr)
        icon->drawWithin (g, iconBounds.toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void UpdateDialog::resized()
{
    auto b = getLocalBounds().reduced (10);

    auto top = b.removeFromTop (iconBounds.getHeight());
    top.removeFromLeft (iconBounds.getWidth());
    titleLabel.setBounds (top.removeFromTop (25));
    top.removeFromTop (5);
    contentLabel.setBounds (top); // two lines, for a question that names a controller and its port

    auto buttons = b.removeFromBottom (60);
    buttons.removeFromBottom (25);
    confirmButton.setBounds (buttons.removeFromLeft (buttons.getWidth() / 2).reduced (20, 0));
    cancelButton.setBounds (buttons.reduced (20, 0));

    releaseNotesEditor.setBounds (b.reduced (0, 10));
}
