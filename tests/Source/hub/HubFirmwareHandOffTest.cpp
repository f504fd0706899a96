#include "HubFixture.h"

TEST_F (HubFixture, ReadyDeviceIsResetSyncedAndCheckedOncePerModel)
{
    connectReadyDunlin();
    EXPECT_EQ (probe().defaults, 1);
    EXPECT_EQ (probe().syncs, 1);
    EXPECT_EQ (updates.versionChecks, 1);

    // Dropped and found again: synced again, but the version check does not repeat.
    ports->removePort (dunlinPort);
    hub->tick();
    connectReadyDunlin();
    EXPECT_EQ (probe().syncs, 2);
    EXPECT_EQ (updates.versionChecks, 1);
}

TEST_F (HubFixture, PagesAreEnabledFromTheSecondReadyTickAndDisabledOnceWhileSyncing)
{
    connectReadyDunlin();
    hub->tick();
    EXPECT_TRUE (probe().enableCalls.empty());
    hub->tick();
    ASSERT_EQ (probe().enableCalls, std::vector<bool> { true });

    device (dunlinIndex).setStatus (Solvane::DEVICE_SYNCING);
    hub->tick();
    hub->tick();
    EXPECT_EQ (probe().enableCalls, (std::vector<bool> { true, false }));
}

TEST_F (HubFixture, UpgradeButtonAppearsWithinATickOfTheFlag)
{
    connectReadyDunlin();
    hub->tick();
    EXPECT_FALSE (hub->getPanel().getUpgradeButton().isVisible());

    std::thread checker ([this] { hub->getPanel().upgradeAvailable = true; });
    checker.join();
    hub->tick();
    EXPECT_TRUE (hub->getPanel().getUpgradeButton().isVisible());
    EXPECT_FALSE (hub->getPanel().upgradeAvailable);
}

TEST_F (HubFixture, DownloadedFirmwareGoesOnlyToTheControllerItWasFetchedFor)
{
    struct Row
    {
        const char* label;
        bool switchToPetrel;
        int result;
        bool uploaded;
        bool warned;
    };
    const Row rows[] = {
        { "same controller", false, 1, true, false },
        { "download failed", false, 0, false, false },
        { "another controller selected meanwhile", true, 1, false, true },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        TearDown();
        SetUp();
        connectReadyDunlin();
        hub->getPanel().getUpgradeButton().setVisible (true);
        hub->getPanel().upgradeFirmware();
        ASSERT_TRUE (updates.callback != nullptr);
        EXPECT_EQ (updates.requestedFor, "Dunlin");
        EXPECT_EQ (updates.requestedVersion, "1.2.3");
        EXPECT_FALSE (hub->getPanel().getUpgradeButton().isEnabled());

        if (row.switchToPetrel)
        {
            ports->addPort ("Harlun Petrel");
            hub->tick();
            hub->editDevice ("Petrel");
        }

        updates.callback (row.result, "/tmp/firmware.bin");
        EXPECT_EQ (probe().firmwareFiles.size(), row.uploaded ? 1 : 0);
        EXPECT_EQ (ScriptedPrompts::current().wasShown ("Cannot Update Firmware"), row.warned);
        if (row.warned) // about the controller it was fetched for, by its model and port, not the one selected
            EXPECT_EQ (ScriptedPrompts::current().shown.back().message,
                       "The Dunlin on port \"" + juce::String (dunlinPort) + "\":\nThe firmware was downloaded for this controller, "
                       "which is no longer selected. Nothing was sent to it: select it and repeat the upgrade.");
        EXPECT_TRUE (hub->getPanel().getUpgradeButton().isEnabled());
    }
}

TEST_F (HubFixture, DownloadEndingAfterTheHubIsGoneIsIgnored)
{
    connectReadyDunlin();
    hub->getPanel().upgradeFirmware();
    auto callback = updates.callback;
    hub.reset();
    callback (1, "/tmp/firmware.bin");
}
