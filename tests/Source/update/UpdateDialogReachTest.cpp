#include "update/UpdateDialog.h"
#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "UserPrompts.h"
#include "XEventQueue.h"

#include <gtest/gtest.h>
#include <optional>

// Tab reaches the release notes (read-only, but they scroll and their text is selected with the keys), then the two
// buttons: a read-only text with scroll bars is a stop, only a line to be read without them is none.
TEST (UpdateDialog, TabReachesTheReleaseNotesThenTheButtons)
{
    juce::String notes;
    for (int line = 1; line <= 40; ++line)
        notes << "Change " << line << "\n";
    UpdateDialog dialog ("1.10.2", notes);
    dialog.addToDesktop (0); // Tab reaches what shows
    dialog.setVisible (true);
    auto& notesEditor = const_cast<juce::TextEditor&> (dialog.getReleaseNotesEditor());
    const auto stops = ferrocast::widgets::KeyFocusRule::getTabStops (dialog);
    const std::vector<juce::Component*> expected { &notesEditor, &dialog.getConfirmButton(), &dialog.getCancelButton() };
    EXPECT_EQ (stops, expected);
    EXPECT_TRUE (notesEditor.isReadOnly());

    // The same notes without scroll bars would be only read: no stop.
    notesEditor.setScrollbarsShown (false);
    const std::vector<juce::Component*> buttons { &dialog.getConfirmButton(), &dialog.getCancelButton() };
    EXPECT_EQ (ferrocast::widgets::KeyFocusRule::getTabStops (dialog), buttons);
}

namespace
{
/** What the window system and the application made of the last key has run. */
void settle()
{
    for (int i = 0; i < 3; ++i)
    {
        XEventQueue::handleWhatCame();
        handlePostedMessages();
    }
}

/** The window of the dialog on the screen, once it holds the keys and the X server's focus. */
juce::Component* dialogWithTheKeys()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    auto* window = modal != nullptr && modal->isShowing() ? modal->getTopLevelComponent() : nullptr;
    return window != nullptr && KeyStrokes::windowHasKeys (*window) && window->getPeer()->isFocused() ? window : nullptr;
}
} // namespace

// The update dialog as the person meets it, its keys typed on the X server: it comes up on Cancel, and Tab goes on to
// the release notes, read-only but long, outlined (where the person reads them with the keys), then to the confirming
// button. Escape typed in the notes closes the dialog, downloading nothing.
TEST (UpdateDialog, TabTypedOnTheServerReachesTheReleaseNotesOfTheShownDialog)
{
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey)) << "the X server takes no keys from a test";
    auto* scripted = Solvane::UserPrompts::getInstance();
    Solvane::UserPrompts::setInstance (nullptr); // the real window
    struct Restore
    {
        ~Restore() { Solvane::UserPrompts::setInstance (previous); }
        Solvane::UserPrompts* previous;
    } restore { scripted };
    ferrocast::widgets::KeyFocusRule rule; // the application's, which its hub holds

    juce::String notes;
    for (int line = 1; line <= 40; ++line)
        notes << "Change " << line << "\n";
    std::optional<int> result;
    UpdateDialog::launchDialog ("1.10.2", notes, [&] (int r) { result = r; });
    ASSERT_TRUE (pumpUntil ([]
                            {
                                XEventQueue::wakeIfStuck();
                                return dialogWithTheKeys() != nullptr;
                            })) << "the dialog never took the keyboard";
    settle();
    auto* dialog = dynamic_cast<UpdateDialog*> (dynamic_cast<juce::DialogWindow*> (dialogWithTheKeys())->getContentComponent());
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (dialog->getCancelButton().hasKeyboardFocus (false));
    auto& notesEditor = dialog->getReleaseNotesEditor();

    const auto type = [] (KeyStrokes::Key key)
    {
        ASSERT_TRUE (KeyStrokes::typeOnTheServer (key));
        settle();
    };
    type (KeyStrokes::Key::tabKey);
    EXPECT_TRUE (notesEditor.hasKeyboardFocus (false)) << "Tab from Cancel passed the release notes by";
    EXPECT_TRUE (notesEditor.hasFocusOutline());
    type (KeyStrokes::Key::tabKey);
    EXPECT_TRUE (dialog->getConfirmButton().hasKeyboardFocus (false));
    type (KeyStrokes::Key::tabKey);
    type (KeyStrokes::Key::tabKey);
    ASSERT_TRUE (notesEditor.hasKeyboardFocus (false));

    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey));
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return result.has_value();
                            })) << "Escape in the notes left the dialog up";
    EXPECT_NE (*result, 1) << "Escape downloaded";
}
