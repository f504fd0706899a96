/*
 * Checks where the hub places its header, panel column and content area, and which page fills that
 * area. The tests go through three states: nothing connected, a ready Dunlin, and a Dunlin
 * reporting bootloader mode. At 800 x 600 the page on show is expected in the same rectangle in
 * each state.
 */
#include "HubFixture.h"

TEST_F (HubFixture, ContentAreaBesideThePanelColumn)
{
    struct Row { int w, h; juce::Rectangle<int> header, panel, content; };
    // The content area lies 10 pixels in from the space the header and panel leave: at 800 x 600
    // that is x 260 + 10, y 100 + 10, width 800 - 260 - 20 = 520 and height 600 - 100 - 20 = 480.
    // At 200 x 80 the header and panel are cut to the window, and a width of 200 - 200 - 20 must
    // come out as 0, not negative.
    const Row rows[] = {
        { 800, 600, { 0, 0, 800, 100 }, { 0, 100, 260, 500 }, { 270, 110, 520, 480 } },
        { 200, 80, { 0, 0, 200, 80 }, { 0, 80, 200, 0 }, { 210, 90, 0, 0 } },
    };

    for (auto& r : rows)
    {
        hub->setSize (r.w, r.h);
        EXPECT_EQ (hub->getHeader().getBounds(), r.header);
        EXPECT_EQ (hub->getPanel().getBounds(), r.panel);
        EXPECT_EQ (hub->getNoDevicePage().getBounds(), r.content);
        EXPECT_TRUE (hub->getNoDevicePage().isVisible());
        EXPECT_FALSE (hub->getBootLoaderPage().isVisible());
    }
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "No device detected.");
}

TEST_F (HubFixture, ShownPageTakesTheContentArea)
{
    connectReadyDunlin();
    hub->setSize (800, 600);
    ASSERT_NE (hub->getShownPage(), nullptr);
    EXPECT_EQ (hub->getShownPage()->getBounds(), juce::Rectangle<int> (270, 110, 520, 480));
    EXPECT_FALSE (hub->getNoDevicePage().isVisible());
    EXPECT_TRUE (hub->getPanel().isVisible());
}

// The bootloader page is built with the hub but lays its text out only once it is shown, which
// keeps its glyphs out of the start-up; shown, it holds its whole text.
TEST_F (HubFixture, BootLoaderPageFillsItsTextWhenFirstShown)
{
    hub->setSize (800, 600);
    EXPECT_EQ (hub->getBootLoaderPage().getTitle(), "Your device is ready to be updated!");
    // Must be read before the tick below, after which the same call has to return the full text.
    EXPECT_TRUE (hub->getBootLoaderPage().getText().isEmpty());
    EXPECT_EQ (hub->getNoDevicePage().getText(), "Connect a device to configure or update it.");

    connectReadyDunlin();
    device (dunlinIndex).setGlobalStatus (Solvane::DEVICE_MODE_BOOTLOADER);
    hub->tick();

    ASSERT_TRUE (hub->isBootLoaderPageFlagSet());
    EXPECT_TRUE (hub->getBootLoaderPage().isVisible());
    EXPECT_EQ (hub->getBootLoaderPage().getBounds(), juce::Rectangle<int> (270, 110, 520, 480));
    EXPECT_EQ (hub->getBootLoaderPage().getText(),
               "If an update is available for your device, an UPGRADE button will be visible in the left column.\n"
               "At the end of the procedure it may be necessary to restart Solvane App.");
}
