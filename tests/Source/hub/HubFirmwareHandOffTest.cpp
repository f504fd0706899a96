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

// The hub's tick count is shared by its waits, and an upload's job reaches its first-response wait
// within one tick, so the hub never sees the upload's first status. Each way a file reaches the
// controller must start that wait from nothing: a count left over from an answer wait ended the
// specified 5000 ms (ten 500 ms ticks, given up on the eleventh) a tick early.
TEST_F (HubFixture, AnUploadWaitsItsWholeFirstResponseTimeWhateverCountAWaitLeftBehind)
{
    struct Row
    {
        const char* label;
        Solvane::DeviceStatus leftCounting; // the wait that ran some ticks just before the upload began
        std::function<void()> start;
        Solvane::DeviceStatus after; // asked into the bootloader, or known to run it already: failed
    };
    const juce::File picked (usbRoot.get().getChildFile ("picked.bin"));
    const Row rows[] = {
        { "a picked file, after a sync's answer wait", Solvane::WAITING_DEVICE_ANSWER,
          [&] { hub->upgradeFirmwareFromFile (picked); }, Solvane::FIRMWARE_BOOLOADER_REQUESTED },
        { "a downloaded file, after a sync's answer wait", Solvane::WAITING_DEVICE_ANSWER,
          [this]
          {
              hub->getPanel().upgradeFirmware();
              ASSERT_TRUE (updates.callback != nullptr);
              updates.callback (1, "/tmp/downloaded.bin");
          }, Solvane::FIRMWARE_BOOLOADER_REQUESTED },
        { "a picked file resumed, after the bootloader answer wait", Solvane::WAITING_BOOTLOADER_ANSWER,
          [this]
          {
              device (dunlinIndex).setStatus (Solvane::FIRMWARE_UPGRADE_REQUESTED);
              hub->tick(); // the bootloader answered: the same file goes on
          }, Solvane::FIRMWARE_UPDATE_FAILED },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        TearDown();
        SetUp();
        connectReadyDunlin();
        auto& d = device (dunlinIndex);
        hub->tick();
        if (row.leftCounting == Solvane::WAITING_BOOTLOADER_ANSWER)
            hub->upgradeFirmwareFromFile (picked);

        // Four silent ticks, then the answer: the wait ends mid-count.
        d.setStatus (row.leftCounting);
        for (int i = 0; i < 4; ++i)
            hub->tick();
        ASSERT_EQ (d.getStatus(), row.leftCounting);
        if (row.leftCounting == Solvane::WAITING_DEVICE_ANSWER)
        {
            d.setStatus (Solvane::DEVICE_READY);
            hub->tick();
        }

        const auto filesBefore = probe().firmwareFiles.size();
        row.start();
        ASSERT_EQ (probe().firmwareFiles.size(), filesBefore + 1) << "the file reached the controller";
        d.setStatus (Solvane::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE); // within the upload job's first tick

        int ticks = 0;
        while (d.getStatus() == Solvane::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE && ticks < 50)
        {
            hub->tick();
            ++ticks;
        }
        EXPECT_EQ (ticks, 11) << "given up on the tick after the full 5000 ms, not before";
        EXPECT_EQ (d.getStatus(), row.after);
    }
}

// The fourth way a file reaches the controller: the upgrade resumes once the controller, gone to restart into its
// bootloader, is found there and has answered its product request. The ticks of that request's wait run on the
// same count, so a bootloader that answered after some ticks must not leave them to the first-response wait.
TEST_F (HubFixture, AnUploadResumedAtTheBootloaderWaitsItsWholeFirstResponseTimeHoweverLateItsProductAnswer)
{
    const juce::File picked (usbRoot.get().getChildFile ("picked.bin"));

    for (const int ticksBeforeAnswer : { 1, 3, 5 })
    {
        SCOPED_TRACE ("product answered after " + juce::String (ticksBeforeAnswer) + " ticks");
        TearDown();
        SetUp();
        connectReadyDunlin();
        auto& d = device (dunlinIndex);

        hub->upgradeFirmwareFromFile (picked);
        ASSERT_EQ (probe().firmwareFiles.size(), 1);
        d.setStatus (Solvane::FIRMWARE_BOOLOADER_REQUESTED); // its application did not take the file
        hub->tick();

        ports->removePort (dunlinPort); // gone to restart into its bootloader
        hub->tick();
        ASSERT_TRUE (hub->getConnectedDevices().isEmpty());
        ports->addPort (dunlinPort); // and back, running it
        hub->tick();
        ASSERT_EQ (d.getStatus(), Solvane::WAITING_FIRMWARE_VERSION) << "found and asked for its product information";

        for (int i = 0; i < ticksBeforeAnswer; ++i)
            hub->tick();
        ASSERT_EQ (d.getStatus(), Solvane::WAITING_FIRMWARE_VERSION);
        ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
        flushInput();
        ASSERT_EQ (d.getStatus(), Solvane::DEVICE_READY);
        d.setGlobalStatus (Solvane::DEVICE_MODE_BOOTLOADER);

        hub->tick();
        ASSERT_EQ (probe().firmwareFiles.size(), 2) << "the same file goes on";
        EXPECT_EQ (probe().firmwareFiles[1], picked.getFullPathName());
        d.setStatus (Solvane::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE); // within the upload job's first tick

        int ticks = 0;
        while (d.getStatus() == Solvane::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE && ticks < 50)
        {
            hub->tick();
            ++ticks;
        }
        EXPECT_EQ (ticks, 11) << "given up on the tick after the full 5000 ms, not before";
        EXPECT_EQ (d.getStatus(), Solvane::FIRMWARE_UPDATE_FAILED) << "a controller known to run its bootloader is not asked into it";
    }
}
