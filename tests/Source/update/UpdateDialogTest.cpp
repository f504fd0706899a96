/*
 * Checks the update dialogs for the application and for firmware without typing keys. Two tests
 * build dialogs directly and read their parts: the bounds of each, then the texts. The last goes
 * through launchDialog, where the scripted prompts answer in the person's place and the callback
 * receives the result.
 */
#include "update/FirmwareUpdateDialog.h"
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST (UpdateDialog, LayoutAtItsOwnSize)
{
    UpdateDialog dialog ("1.10.2", "notes");
    ASSERT_EQ (dialog.getBounds(), juce::Rectangle<int> (0, 0, 500, 280));

    // The parts keep to the 500 wide window: the labels end at 74 + 416 = 490, as the notes do at
    // 10 + 480, and the buttons leave 30 free on either side.
    EXPECT_EQ (dialog.getTitleLabel().getBounds(), juce::Rectangle<int> (74, 10, 416, 25));
    EXPECT_EQ (dialog.getContentLabel().getBounds(), juce::Rectangle<int> (74, 40, 416, 34)); // room for two lines
    EXPECT_EQ (dialog.getReleaseNotesEditor().getBounds(), juce::Rectangle<int> (10, 84, 480, 116));
    EXPECT_EQ (dialog.getConfirmButton().getBounds(), juce::Rectangle<int> (30, 210, 200, 35));
    EXPECT_EQ (dialog.getCancelButton().getBounds(), juce::Rectangle<int> (270, 210, 200, 35));
}

TEST (UpdateDialog, TextsOfTheTwoDialogs)
{
    UpdateDialog app ("1.10.2", "Faster sync");
    FirmwareUpdateDialog firmware ("Petrel", "1.5.0", "New curves");
    // The fourth argument changes only the question, where its first letter is lowered to follow
    // "for"; the titles stay those of the dialog without it.
    FirmwareUpdateDialog forOne ("Petrel", "1.5.0", "New curves", "The Petrel on port \"Harlun Petrel\"");

    // Holds the base class by reference, so one loop checks both kinds of dialog.
    struct Case { UpdateDialog& d; const char* title; const char* content; const char* confirm; const char* window; const char* notes; };
    const Case cases[] = {
        { app, "Solvane version 1.10.2", "A new version of Solvane is available - would you like to download it?",
          "Choose Location...", "Download Solvane version 1.10.2?", "Faster sync" },
        { firmware, "Petrel firmware version 1.5.0",
          "A new version of Petrel firmware is available - would you like to download it?", "OK",
          "Download Petrel Firmware version 1.5.0?", "New curves" },
        // With several connected, the question says which one it is for.
        { forOne, "Petrel firmware version 1.5.0",
          "A new firmware version is available for the Petrel on port \"Harlun Petrel\" - would you like to download it?", "OK",
          "Download Petrel Firmware version 1.5.0?", "New curves" },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (c.d.getTitleLabel().getText(), c.title);
        EXPECT_EQ (c.d.getContentLabel().getText(), c.content);
        EXPECT_EQ (c.d.getConfirmButton().getButtonText(), c.confirm);
        EXPECT_EQ (c.d.getCancelButton().getButtonText(), "Cancel");
        EXPECT_EQ (c.d.getWindowTitle(), c.window);
        EXPECT_EQ (c.d.getReleaseNotesEditor().getText(), c.notes);
        EXPECT_TRUE (c.d.getReleaseNotesEditor().isReadOnly());
        EXPECT_TRUE (c.d.getSummary().contains (c.notes));

        // The question shows whole: two lines of its font fit, and it needs no more.
        const auto& label = c.d.getContentLabel();
        const auto font = label.getFont();
        EXPECT_GE (label.getHeight(), (int) (2 * font.getHeight()));
        // Wrapping at words leaves line ends unused, so the text may fill only nine tenths of two
        // lines: 748.8 for a label 416 wide.
        EXPECT_LE (font.getStringWidthFloat (c.content), 2.0f * (float) label.getWidth() * 0.9f) << c.content;
    }
}

// The prompts are shared between tests, so they are reset before and after, leaving no queued
// answer or shown title behind.
TEST (UpdateDialog, TheAnswerComesThroughThePrompts)
{
    auto& prompts = ScriptedPrompts::current();
    prompts.reset();

    for (bool ok : { true, false })
    {
        // Queued before the launch, which takes the answer and calls back before it returns;
        // result is read straight after.
        prompts.okAnswers.push_back (ok);
        // Neither expected value is 0, so a callback that never ran fails in both rounds.
        int result = 0;
        FirmwareUpdateDialog::launchDialog ("Petrel", "1.5.0", "notes", [&result] (int r) { result = r; });
        EXPECT_EQ (result, ok ? 1 : -1);
    }

    EXPECT_TRUE (prompts.wasShown ("Download Petrel Firmware version 1.5.0?"));
    prompts.reset();
}
