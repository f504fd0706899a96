/*
 * Tests the hub's side panel: firmware line, layout, page buttons, Upgrade button, activity arrows
 * and painting. Some tests hand the panel a ConnectedDevice built on the spot, which allows any
 * version number; the others go through connectReady, where a fake port, the hub and a version
 * reply make the device ready. Changes made by the hub's timer need an explicit hub->tick(),
 * incoming MIDI needs flushInput(), and button clicks arrive through the message loop, so they are
 * awaited with pumpUntil.
 */
#include "ShellFixture.h"

#include <thread>

namespace
{
// Reads the texts in index order, so one comparison with a list checks the number, order and
// wording of the buttons.
juce::StringArray pageButtonTexts (SolvanePanel& panel)
{
    juce::StringArray texts;
    for (int i = 0; i < panel.getNumPageButtons(); ++i)
        texts.add (panel.getPageButton (i)->getButtonText());
    return texts;
}
} // namespace

TEST_F (ShellFixture, FirmwareLineShowsThePackedVersion)
{
    // Has to come before the first editDevice, which replaces this initial text.
    EXPECT_EQ (panel().getFirmwareText(), "Firmware revision: ");

    struct Row
    {
        int version;
        const char* label;
        const char* versionText;
        int pageButtons;
    };
    // A version holds one byte per part, shown in decimal: 0x010A05 splits into 01, 0A and 05 and
    // reads 1.10.5. Zero is a real version; -1 stands for none.
    const Row rows[] = {
        { 0x010203, "Firmware: v1.2.3", "1.2.3", 1 },
        { 0x010A05, "Firmware: v1.10.5", "1.10.5", 1 },
        { 0, "Firmware: v0.0.0", "0.0.0", 1 },
        { 0xFFFFFF, "Firmware: v255.255.255", "255.255.255", 1 },
        { -1, "", "", 0 }, // not reported yet: no half-filled line, no pages either
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        // Built by hand because the SysEx reply used by connectReady carries 7-bit data bytes,
        // which could not report 255, and because -1 means that no reply came.
        ConnectedDevice::Ptr connected = new ConnectedDevice (&model ("Beta"));
        connected->firmwareVersion = row.version;
        panel().editDevice (connected.get());

        EXPECT_TRUE (panel().isVisible());
        EXPECT_EQ (panel().getFirmwareText(), row.label);
        EXPECT_EQ (panel().getFirmwareVersionText(), row.versionText);
        EXPECT_EQ (panel().getNumPageButtons(), row.pageButtons);
    }
}

TEST_F (ShellFixture, PanelLayoutFollowsThePictureAndTheUpgradeButton)
{
    struct Row
    {
        const char* model;
        bool upgrade;
        juce::Rectangle<int> picture, label, upgradeButton, firstPage;
    };
    // The column is 260 wide with margins of 20, which leaves 220. Alpha's 440 x 220 picture is
    // halved to 220 x 110; without a usable picture the height is 74. The label starts 10 below
    // the picture (52 + 110 + 10 = 172) and the pages 60 below that (232). Beside the 32 high
    // Upgrade button the 22 high label is centred, 172 + (32 - 22) / 2 = 177, and the pages stay
    // where they were.
    const Row rows[] = {
        { "Beta", false, { 20, 52, 220, 74 }, { 20, 136, 220, 22 }, {}, { 20, 196, 220, 40 } },
        { "Alpha", false, { 20, 52, 220, 110 }, { 20, 172, 220, 22 }, {}, { 20, 232, 220, 40 } },
        { "Alpha", true, { 20, 52, 220, 110 }, { 20, 177, 220, 22 }, { 160, 172, 80, 32 }, { 20, 232, 220, 40 } },
        { "Gamma", false, { 20, 52, 220, 74 }, { 20, 136, 220, 22 }, {}, { 20, 196, 220, 40 } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.model) + (row.upgrade ? " with Upgrade" : ""));
        ConnectedDevice::Ptr connected = new ConnectedDevice (&model (row.model));
        connected->firmwareVersion = 0x010000;
        // Set in every row, as the rows share one panel: Gamma must not depend on the button shown
        // for the Alpha row before it.
        panel().getUpgradeButton().setVisible (row.upgrade);
        panel().editDevice (connected.get());

        // The panel takes the 500 pixels below the top 100 of the 600 high hub. The bounds that
        // follow are relative to the panel, so a wrong size here ends the test.
        ASSERT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 100, 260, 500));
        EXPECT_EQ (panel().getInArrow().getBounds(), juce::Rectangle<int> (196, 20, 22, 22));
        // The arrows touch, 196 + 22 = 218, and the pair ends at the right margin, 218 + 22 = 240.
        EXPECT_EQ (panel().getOutArrow().getBounds(), juce::Rectangle<int> (218, 20, 22, 22));
        EXPECT_EQ (panel().getDevicePicture().getBounds(), row.picture);
        EXPECT_EQ (panel().getFirmwareLabel().getBounds(), row.label);
        if (row.upgrade)
            EXPECT_EQ (panel().getUpgradeButton().getBounds(), row.upgradeButton);

        // Page buttons: 220 x 40, stacked without gaps.
        for (int i = 0; i < panel().getNumPageButtons(); ++i)
            EXPECT_EQ (panel().getPageButton (i)->getBounds(), row.firstPage.translated (0, 40 * i)) << "page " << i;
    }
}

TEST_F (ShellFixture, PagesFollowTheShownController)
{
    connectReady ("Alpha");
    EXPECT_EQ (pageButtonTexts (panel()), (juce::StringArray { "Settings", "Sequencer", "Info" }));
    EXPECT_EQ (panel().getDeviceName(), "Alpha");
    EXPECT_EQ (panel().getFamilyName(), "Alpha Family");

    // Each page is asked for before its button exists, in page order.
    auto& requests = model ("Alpha").pageRequests;
    // Guards the pointer arithmetic below, which would start before the array if it held fewer
    // than three entries. Just the last three count, since pages may have been requested earlier.
    ASSERT_GE (requests.size(), 3);
    EXPECT_EQ (juce::Array<int> (requests.end() - 3, 3), (juce::Array<int> { 0, 1, 2 }));

    // The same controller again: the same buttons, rebuilt (the old ones are gone, whatever address the new ones got).
    const juce::Component::SafePointer<juce::Component> before = panel().getPageButton (0);
    ASSERT_NE (before, nullptr);
    panel().editDevice (hub->getCurrentDevice());
    EXPECT_EQ (pageButtonTexts (panel()), (juce::StringArray { "Settings", "Sequencer", "Info" }));
    EXPECT_EQ (before, nullptr) << "the old button was kept";
    ASSERT_NE (panel().getPageButton (0), nullptr);
    EXPECT_TRUE (panel().getPageButton (0)->isVisible());

    // Another controller replaces them all.
    unplug ("Alpha");
    EXPECT_FALSE (panel().isVisible());
    connectReady ("Beta", 2, 0, 1);
    EXPECT_EQ (pageButtonTexts (panel()), juce::StringArray { "Main" });
    EXPECT_EQ (panel().getFirmwareText(), "Firmware: v2.0.1");
    // Beta supplies no picture bytes, so a null image is expected here; anything else would be
    // left over from Alpha.
    EXPECT_EQ (panel().getDevicePicture().getNormalImage(), juce::Image());
}

TEST_F (ShellFixture, PageButtonClickShowsThatPage)
{
    connectReady ("Alpha");
    ASSERT_NE (hub->getShownPage(), nullptr);
    EXPECT_EQ (hub->getShownPage()->getName(), "Settings");

    // Page 0 is already shown after connecting. Starting with 2 makes every click change the page,
    // so no pass can succeed without its click being handled.
    for (int index : { 2, 0, 1 })
    {
        SCOPED_TRACE (index);
        const auto expected = juce::StringArray { "Settings", "Sequencer", "Info" }[index];
        panel().getPageButton (index)->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return hub->getShownPage() != nullptr && hub->getShownPage()->getName() == expected; }));
        // A JUCE button flashed by triggerClick stays down until it has been painted, and its
        // timer releases it after that. Nothing else is sure to paint it here, so without this
        // call the wait below could run out.
        render (*panel().getPageButton (index));
        EXPECT_TRUE (pumpUntil ([&] { return panel().getPageButton (index)->getState() == juce::Button::buttonNormal; }, 60000));
    }
}

TEST_F (ShellFixture, DisablingPagesLeavesTheUpgradeButton)
{
    connectReady ("Alpha");
    panel().getUpgradeButton().setVisible (true);

    // False comes first, so that the second pass has to undo a real disabling.
    for (bool enabled : { false, true })
    {
        panel().enablePages (enabled);
        for (int i = 0; i < panel().getNumPageButtons(); ++i)
            EXPECT_EQ (panel().getPageButton (i)->isEnabled(), enabled);
        EXPECT_TRUE (panel().getUpgradeButton().isEnabled());
    }
}

TEST_F (ShellFixture, UpgradeFlagFromAnotherThreadShowsTheButtonThatAsksForTheDownload)
{
    connectReady ("Alpha", 1, 4, 0);
    // A tick without the flag must leave the button hidden; otherwise the check after the second
    // tick would prove nothing.
    hub->tick();
    EXPECT_FALSE (panel().getUpgradeButton().isVisible());

    std::thread checker ([this] { panel().upgradeAvailable = true; });
    // Joining before the tick makes the flag's new value certain to be seen. The thread sets just
    // the flag; the component itself changes in the tick, on the test's own thread.
    checker.join();
    hub->tick();

    auto& upgrade = panel().getUpgradeButton();
    ASSERT_TRUE (upgrade.isVisible());
    EXPECT_EQ (upgrade.getButtonText(), "Upgrade");
    EXPECT_EQ (upgrade.getBounds(), juce::Rectangle<int> (160, 172, 80, 32));
    EXPECT_EQ (upgrade.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffffb608));
    EXPECT_EQ (upgrade.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff505050));

    upgrade.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! updates.requests.isEmpty(); }));
    // The version sent is the one the device reported, 1.4.0 from connectReady, not that of the
    // firmware on offer.
    EXPECT_EQ (updates.requests, juce::StringArray { "Alpha|Alpha Family|1.4.0" });
    EXPECT_EQ (updates.controllers, juce::StringArray { "The Alpha on port \"Test Alpha\"" }) << "the question names it";
    EXPECT_FALSE (upgrade.isEnabled()); // one download at a time
}

TEST_F (ShellFixture, ActivityArrowsLightWithTrafficUntilTheNextTick)
{
    connectReady ("Alpha");
    // Connecting already sent a version request and received a reply, so the arrows may be lit;
    // this tick gives a dark start.
    hub->tick();
    ASSERT_FALSE (panel().isInArrowOn());
    ASSERT_FALSE (panel().isOutArrowOn());

    // Renders the whole panel because the arrows' bounds are in panel coordinates and so address
    // the image's pixels directly.
    const auto arrowCentre = [this] (ferrocast::widgets::ArrowComponent& arrow)
    {
        const auto image = render (panel());
        return image.getPixelAt (arrow.getBounds().getCentreX(), arrow.getBounds().getCentreY());
    };

    ports->deliver (model ("Alpha").portName(), juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    flushInput();
    EXPECT_TRUE (panel().isInArrowOn());
    EXPECT_EQ (arrowCentre (panel().getInArrow()), juce::Colours::greenyellow);
    EXPECT_EQ (arrowCentre (panel().getOutArrow()), juce::Colours::black);

    // Output needs no flush: the arrow is expected to be lit as soon as the call returns.
    hub->sendToMidiOutputs (juce::MidiMessage::controllerEvent (1, 7, 1), "test");
    EXPECT_TRUE (panel().isOutArrowOn());
    EXPECT_EQ (arrowCentre (panel().getOutArrow()), juce::Colours::orange);

    hub->tick();
    EXPECT_FALSE (panel().isInArrowOn());
    EXPECT_FALSE (panel().isOutArrowOn());
    EXPECT_EQ (arrowCentre (panel().getInArrow()), juce::Colours::black);
}

TEST_F (ShellFixture, PanelPaintsARoundedColumnWithThePicture)
{
    connectReady ("Alpha");
    // The points follow from Alpha's layout. The picture at 20, 52 measures 220 x 110, so its
    // middle is 130, 107; three page buttons from 232 end at 232 + 3 * 40 = 352, well above 480.
    const auto image = render (panel());
    const juce::Colour column (0xff605e5f);

    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);     // outside the inset
    EXPECT_EQ (image.getPixelAt (11, 11).getAlpha(), 0);   // beyond the rounded corner
    EXPECT_EQ (image.getPixelAt (12, 300), column);        // inside, left of the buttons
    EXPECT_EQ (image.getPixelAt (130, 480), column);       // below the page buttons
    EXPECT_EQ (image.getPixelAt (130, 107), juce::Colours::blue); // the device picture
}
