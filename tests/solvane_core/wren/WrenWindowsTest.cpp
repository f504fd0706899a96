/*
 * Checks what needs real windows and pixels: the sync's progress window and its cancelling, then
 * the layout and painting of the synced page. Both tests start from the fixture's simulated Wren
 * and pump messages before looking, since windows, resizes and the end of a sync take effect
 * through posted messages.
 */
#include "WrenSimFixture.h"
#include "PictureChecks.h"
#include "PostedMessages.h"
#include "WindowedPrompts.h"

using namespace Solvane;

class WrenWindowsTest : public WrenSimFixture
{
};

TEST_F (WrenWindowsTest, CancellingTheSyncWindowEndsTheJobCancelled)
{
    const WindowedPrompts prompts;
    // Set before the hub tick that starts the sync, so the job sleeps for an hour after its tick
    // and cannot finish by itself. The fixture's TearDown puts the default interval back.
    CompactWorkerThread::setTickIntervalMs (3600000); // the job stays still: only its window is looked at
    hub->tick();
    ASSERT_TRUE (pumpUntil ([this] { return wren().getStatus() == DEVICE_SYNCING; }, 60000));

    juce::AlertWindow* window = nullptr;
    // The window appears some time after the status changes, so it is looked up again on each try
    // and kept once it is showing.
    ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->isShowing(); }));
    EXPECT_EQ (window->getName(), "Syncing...");

    window->exitModalState (0); // what its Cancel button does
    ASSERT_TRUE (pumpUntil ([] { return modalAlertWindow() == nullptr; }));
    // The wait is one minute and the tick an hour, so cancelling has to take effect without
    // waiting for the job's next tick.
    EXPECT_TRUE (pumpUntil ([this] { return wren().getStatus() == DEVICE_JOB_CANCELLED; }, 60000));
    EXPECT_FALSE (wren().isSynced());
    wren().stopSync();
}

TEST_F (WrenWindowsTest, TheSyncedPageLaysOutAndPaintsItsRows)
{
    sim->setDistinctParameters (6);
    ASSERT_TRUE (connectAndSync());

    auto& p = page();
    p.setSize (800, 720);
    ASSERT_TRUE (handlePostedMessages()); // what the sync's end and the resize posted has run

    auto& panel = p.getPanel();
    EXPECT_EQ (panel.getPanelContentWidth(), 780);
    EXPECT_EQ (panel.getPanelContentHeight(), 2842);

    // The panel gets its full content height, so the snapshot also holds the rows that would
    // otherwise need scrolling.
    panel.setPanelSize (800, 2842);
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());

    if (auto* dir = std::getenv ("WREN_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("wren-settings-page.png"));
        // A JUCE file stream opens an existing file at its end; without rewinding and truncating,
        // a second run would append its picture to the old one.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    EXPECT_GT (pictures::countColours (image), 20) << "not blank";

    // The row frames alternate from the dark first; the border shows the background.
    const juce::Colour dark (0xFF505050), light (0xFF716E6E);
    const auto rowColour = [&] (int row)
    {
        const auto bounds = panel.getLayout().items.getReference (row).currentBounds;
        // Samples four pixels inside the right edge at mid height, to hit the row's frame and not
        // a widget. Even rows are dark and odd rows light, as rows 39 and 42 confirm further down.
        return image.getPixelAt ((int) bounds.getRight() - 4, (int) bounds.getCentreY());
    };
    EXPECT_EQ (rowColour (0), dark);
    EXPECT_EQ (rowColour (1), light);
    EXPECT_EQ (rowColour (39), light);
    EXPECT_EQ (rowColour (42), dark);
    EXPECT_EQ (image.getPixelAt (4, 400), juce::Colour (0xFF605E5F));

    // Two widgets a line: a knob group holds three lines.
    auto* mode = panel.getCombo (E::Program_Knob1Mode);
    auto* cc = panel.getSlider (E::Program_Knob1CC);
    auto* high = panel.getSlider (E::Program_Knob1RangeHigh);
    // The left column starts at 308 and the right one at 528.
    EXPECT_EQ (mode->getX(), 10 + 180 + 118);
    EXPECT_EQ (cc->getX(), mode->getX() + 220);
    EXPECT_EQ (high->getX(), mode->getX());
    EXPECT_EQ (high->getY() - cc->getY(), 140);

    // What a person sees: the hub with the Wren's editor.
    hub->setSize (1100, 800);
    ASSERT_TRUE (handlePostedMessages());
    const auto whole = hub->createComponentSnapshot (hub->getLocalBounds());
    EXPECT_GT (pictures::countColours (whole), 20);

    if (auto* dir = std::getenv ("WREN_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("wren-hub.png"));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (whole, out);
    }
}
