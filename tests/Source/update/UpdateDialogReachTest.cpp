#include "update/UpdateDialog.h"
#include "KeyFocusRule.h"

#include <gtest/gtest.h>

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
