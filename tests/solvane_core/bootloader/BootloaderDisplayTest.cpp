/*
 * Tests the bootloader page alone, built from a button text and a callback, with no device behind
 * it. Layout is checked in exact pixels, the button through its callback, and the painting through
 * a snapshot. Clicks are posted, so a test must let messages run before it judges the result.
 */
#include "bootloader/BootloaderDisplay.h"
#include "PostedMessages.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <set>

using namespace Solvane;

TEST (BootloaderDisplay, LaysOutItsColumnAt600By400)
{
    BootloaderDisplay display ("Update", {});
    display.setSize (600, 400);

    // A margin of 40 on both sides leaves 600 - 80 = 520 in width. Heights stack downwards: 40 +
    // 50 = 90, + 25 = 115, + 25 = 140.
    EXPECT_EQ (display.getTitle().getBounds(), juce::Rectangle<int> (40, 40, 520, 50));
    EXPECT_EQ (display.getFirstHint().getBounds(), juce::Rectangle<int> (40, 90, 520, 25));
    EXPECT_EQ (display.getSecondHint().getBounds(), juce::Rectangle<int> (40, 115, 520, 25));
    EXPECT_EQ (display.getUpdateButton().getBounds(), juce::Rectangle<int> (40, 140, 80, 40));

    EXPECT_EQ (display.getTitle().getText(), "Bootloader Mode");
    EXPECT_EQ (display.getTitle().getName(), "bl_title");
    EXPECT_EQ (display.getFirstHint().getText(), "Click the UPDATE button to update the connected device.");
    EXPECT_EQ (display.getSecondHint().getText(), "At the end of the update procedure please RESTART the Solvane App.");
    EXPECT_EQ (display.getUpdateButton().getButtonText(), "Update");
    EXPECT_TRUE (display.getFirstHint().isReadOnly());
}

TEST (BootloaderDisplay, ASmallPageKeepsTheMinimumHeights)
{
    BootloaderDisplay display ("Update", {});
    display.setSize (70, 60);
    // 70 - 80 would be negative, so the width stops at 0, while the button keeps its full 80 by 40
    // even past the page's edge.
    EXPECT_EQ (display.getTitle().getBounds(), juce::Rectangle<int> (40, 40, 0, 50));
    EXPECT_EQ (display.getFirstHint().getBounds(), juce::Rectangle<int> (40, 90, 0, 25));
    EXPECT_EQ (display.getUpdateButton().getBounds(), juce::Rectangle<int> (40, 140, 80, 40));
}

TEST (BootloaderDisplay, TheButtonCallsItsCallbackIfAny)
{
    BootloaderDisplay quiet ("Update", {});
    quiet.getUpdateButton().triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // the click has been handled: nothing to call, nothing breaks

    int presses = 0;
    BootloaderDisplay display ("Update", [&] { ++presses; });
    display.getUpdateButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return presses == 1; }, 60000));
}

TEST (BootloaderDisplay, Screenshot)
{
    BootloaderDisplay display ("Update", {});
    display.setSize (600, 400);
    const auto shot = display.createComponentSnapshot (display.getLocalBounds());

    if (auto* dir = std::getenv ("BOOTLOADER_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("bootloader-page.png"));
        // JUCE opens an existing file for appending, so an older image must be rewound and cut off
        // before writing.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }

    // The rounded background leaves its corner clear; the button is drawn in its grey.
    EXPECT_EQ (shot.getPixelAt (0, 0).getAlpha(), 0);
    // This point lies below the button, which ends at y = 180, so only background is there.
    EXPECT_EQ (shot.getPixelAt (300, 300), display.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    std::set<juce::uint32> buttonColours;
    // Samples stay a few pixels inside the button's bounds, 40 to 120 by 140 to 180, to keep the
    // page background out of the count.
    for (int x = 44; x < 116; x += 3)
        for (int y = 142; y < 178; y += 2)
            buttonColours.insert (shot.getPixelAt (x, y).getARGB());
    EXPECT_GT (buttonColours.size(), 1u) << "the button and its text";
    std::set<juce::uint32> titleColours;
    for (int y = 40; y < 90; ++y)
        for (int x = 40; x < 240; x += 2)
            titleColours.insert (shot.getPixelAt (x, y).getARGB());
    EXPECT_GT (titleColours.size(), 2u) << "the title is drawn";
}
