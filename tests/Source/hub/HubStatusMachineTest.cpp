#include "HubFixture.h"
#include "DeviceStatus.h"

using namespace Solvane;

TEST_F (HubFixture, OnlyControllerIsSelectedAskedAndReady)
{
    ports->addPort (dunlinPort);
    hub->tick();

    // Selected automatically, ports opened and asked in the same tick.
    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (hub->getCurrentDevice()->device, &device (dunlinIndex));
    EXPECT_EQ (ports->findPort (dunlinPort)->opens, 1);
    EXPECT_EQ (countSent (dunlinPort, productRequest()), 1);
    EXPECT_EQ (device (dunlinIndex).getStatus(), WAITING_FIRMWARE_VERSION);
    EXPECT_EQ (hub->getShownPage(), nullptr);

    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();

    EXPECT_EQ (device (dunlinIndex).getStatus(), DEVICE_READY);
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, packVersion (1, 2, 3));
    EXPECT_EQ (hub->getCurrentDevice()->bootloaderVersion, packVersion (1, 0, 0));
    EXPECT_EQ (hub->getShownPage(), device (dunlinIndex).getPage (0));
    EXPECT_NE (hub->getShownPage(), nullptr);
    EXPECT_TRUE (hub->getShownPage()->isVisible());
    EXPECT_FALSE (hub->getNoDevicePage().isVisible());
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.2.3");

    const auto lines = logger.getLines();
    for (auto* expected : { "Solvane::DeviceStatus::DEVICE_SETUP", "SolvaneComponent::setDeviceFirmwareVersion",
                            "[MainComponent] change device done" })
        EXPECT_TRUE (lines.contains (expected)) << expected;
    EXPECT_TRUE (fileLog.getLines().joinIntoString ("\n").contains ("In : "));
    EXPECT_TRUE (fileLog.getLines().joinIntoString ("\n").contains ("SolvaneComponent::sendToMidiOutputs : "));
}

TEST_F (HubFixture, ReplyOutsideTheWaitIsIgnored)
{
    connectReadyDunlin();
    auto* page = hub->getShownPage();

    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (9, 9, 9, 9, 9, 9)));
    flushInput();

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, packVersion (1, 2, 3));
    EXPECT_EQ (hub->getShownPage(), page);
}

TEST_F (HubFixture, SilentControllerIsAskedEveryThreeSecondsAndDroppedAfterThirteen)
{
    ports->addPort (dunlinPort);

    // tick number -> requests sent so far, still connected
    struct Row { int tick; int requests; bool connected; };
    const Row timeline[] = {
        { 1, 1, true }, { 6, 1, true }, { 7, 2, true }, { 12, 2, true }, { 13, 3, true },
        { 19, 4, true }, { 25, 5, true }, { 26, 5, true }, { 27, 5, false },
    };

    int tick = 0;
    for (auto& row : timeline)
    {
        while (tick < row.tick)
        {
            hub->tick();
            ++tick;
        }
        SCOPED_TRACE ("tick " + std::to_string (row.tick));
        EXPECT_EQ (countSent (dunlinPort, productRequest()), row.requests);
        EXPECT_EQ (hub->getCurrentDevice() != nullptr, row.connected);
    }

    // Dropped: reset, unlisted, no page; found again on the next tick. The log says it went silent, not unplugged.
    const auto logged = logger.getLines().joinIntoString ("\n");
    EXPECT_TRUE (logged.contains ("\" stopped answering and was dropped, still plugged in while selected; it ended no job (connected now: "
                                  "none)")) << logged;
    EXPECT_FALSE (logged.contains ("was unplugged")) << logged;
    EXPECT_EQ (device (dunlinIndex).getStatus(), DEVICE_INIT);
    EXPECT_TRUE (hub->getNoDevicePage().isVisible());
    hub->tick();
    EXPECT_EQ (hub->getConnectedDevices().size(), 1);
}

TEST_F (HubFixture, WaitingStatusesTimeOutOnTheirTick)
{
    struct Row
    {
        DeviceStatus waiting;
        int ticksToAct;
        DeviceStatus after;
        bool monitorRow;
    };
    // Firmware waits use the device's 5000 ms: the counter must exceed 10.
    const Row rows[] = {
        { WAITING_DEVICE_ANSWER, 6, DEVICE_SYNCING, true },
        { DEVICE_SYNC_STOPPING, 6, DEVICE_READY, false },
        { FIRMWARE_UPDATING_WAIT_RESPONSE, 11, DEVICE_READY, false }, // failed, then reported and back to ready
        { FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, 11, FIRMWARE_BOOLOADER_REQUESTED, false },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE ((int) row.waiting);
        connectReadyDunlin();
        auto& d = device (dunlinIndex);
        hub->resetRequestedCounter();
        const auto monitorRows = monitor.getRows().size();

        d.setStatus (row.waiting);
        for (int i = 1; i < row.ticksToAct; ++i)
            hub->tick();
        EXPECT_EQ (d.getStatus(), row.waiting);

        hub->tick();
        if (row.waiting == FIRMWARE_UPDATING_WAIT_RESPONSE)
        {
            EXPECT_EQ (d.getStatus(), FIRMWARE_UPDATE_FAILED);
            hub->tick();
            EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Update Firmware"));
        }
        EXPECT_EQ (d.getStatus(), row.after);
        EXPECT_EQ (monitor.getRows().size() > monitorRows && monitor.getRows().back().direction == "--", row.monitorRow);

        ports->removePort (dunlinPort);
        hub->tick();
        ASSERT_EQ (hub->getCurrentDevice(), nullptr);
    }
}

// A job sends many requests between two ticks of the hub, each answered well within the time-out. The
// hub never sees the sync status between them, yet each request's time-out runs from its own send: a
// count run on across requests gave up one whose answer was on its way.
TEST_F (HubFixture, EachRequestIsTimedFromItsOwnSend)
{
    connectReadyDunlin();
    auto& d = device (dunlinIndex);
    const auto timeoutsBefore = hub->getAnswerTimeouts();

    // Thirty ticks, each seeing a request sent since the one before: nothing is given up.
    for (int i = 0; i < 30; ++i)
    {
        d.setStatus (DEVICE_SYNCING); // the answer came
        d.setStatus (WAITING_DEVICE_ANSWER); // the next request went out
        hub->tick();
        ASSERT_EQ (d.getStatus(), WAITING_DEVICE_ANSWER) << "tick " << i;
    }
    EXPECT_EQ (hub->getAnswerTimeouts(), timeoutsBefore);

    // The last request goes unanswered: given up on the sixth tick since its send (the loop's last
    // tick was the first), not before.
    for (int i = 2; i <= 5; ++i)
    {
        hub->tick();
        ASSERT_EQ (d.getStatus(), WAITING_DEVICE_ANSWER) << "tick " << i;
    }
    hub->tick();
    EXPECT_EQ (d.getStatus(), DEVICE_SYNCING);
    EXPECT_EQ (hub->getAnswerTimeouts(), timeoutsBefore + 1);
}

TEST_F (HubFixture, OneShotStatusesMoveOn)
{
    struct Row { DeviceStatus status; DeviceStatus after; const char* box; };
    const Row rows[] = {
        { FIRMWARE_UPDATE_DONE, WAITING_FIRMWARE_VERSION, "Device Update Result" }, // asks again at once
        { FIRMWARE_UPDATE_FAILED, DEVICE_READY, "Cannot Update Firmware" },
        { DEVICE_JOB_CANCELLED, DEVICE_READY, nullptr },
        { DEVICE_IN_BOOTLOADER, DEVICE_READY, nullptr },
        { (DeviceStatus) 42, (DeviceStatus) 42, nullptr },
    };

    connectReadyDunlin();
    auto& d = device (dunlinIndex);

    for (auto& row : rows)
    {
        SCOPED_TRACE ((int) row.status);
        ScriptedPrompts::current().reset();
        d.setStatus (row.status);
        hub->tick();
        if (row.status == FIRMWARE_UPDATE_DONE)
            hub->tick();
        EXPECT_EQ (d.getStatus(), row.after);
        if (row.box != nullptr)
            EXPECT_TRUE (ScriptedPrompts::current().wasShown (row.box));
        else
            EXPECT_TRUE (ScriptedPrompts::current().shown.empty());

        if (row.status == FIRMWARE_UPDATE_DONE)
        {
            ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 3, 0)));
            flushInput();
            EXPECT_EQ (d.getStatus(), DEVICE_READY);
            EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.3.0");
        }
    }
}

// A sync that found the controller silent (DEVICE_RECONNECT) while its port is still there: it is said once, and the
// controller stays selected and listed, its ports open; nothing is read at once, and its status is asked again by a
// sync on the 26th tick (13 s), then again 26 ticks after that one ended.
TEST_F (HubFixture, SyncingDisablesPagesOnceAndASilentControllerStaysAndIsAskedAgainEvery13Seconds)
{
    connectReadyDunlin();
    auto& d = device (dunlinIndex);
    d.setStatus (DEVICE_SYNCING);
    hub->tick();
    EXPECT_EQ (hub->getCurrentDevice()->connectionState, (int) DEVICE_SYNCING);

    const int syncsBefore = probe().syncs;
    d.setStatus (DEVICE_RECONNECT);
    hub->tick();
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Controller not answering"));
    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (hub->getCurrentDevice()->device, &d);
    EXPECT_EQ (hub->getConnectedDevices().size(), 1);
    EXPECT_EQ (d.getStatus(), DEVICE_READY);
    EXPECT_EQ (probe().syncs, syncsBefore);

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE (round);
        for (int tick = 1; tick < 26; ++tick)
            hub->tick();
        EXPECT_EQ (probe().syncs, syncsBefore + round - 1) << "asked before its time";
        hub->tick();
        EXPECT_EQ (probe().syncs, syncsBefore + round);
        // That sync finds it silent again: nothing more is said, and it stays.
        ScriptedPrompts::current().shown.clear();
        d.setStatus (DEVICE_RECONNECT);
        hub->tick();
        EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Controller not answering"));
        EXPECT_EQ (hub->getCurrentDevice()->device, &d);
    }
}

TEST_F (HubFixture, BootloaderAnswerTimeoutDropsWithoutBoxAndResumesUpgrade)
{
    connectReadyDunlin();
    auto& d = device (dunlinIndex);
    hub->tick(); // ready tick
    ScriptedPrompts::current().reset();

    d.setStatus (WAITING_BOOTLOADER_ANSWER);
    for (int i = 0; i < 6; ++i)
        hub->tick();
    EXPECT_EQ (d.getStatus(), DEVICE_RECONNECT);
    hub->tick();
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Controller not answering"));
}

TEST_F (HubFixture, AnInterruptedUpgradeResumesWithTheFileItBeganWith)
{
    struct Row
    {
        const char* label;
        bool picked;         // begun with Device > Firmware Upgrade, else with the Upgrade button
        bool throughReconnect; // the bootloader answer stayed away, else it came
    };
    const Row rows[] = {
        { "button, bootloader reached", false, false },
        { "button, reconnected in the bootloader", false, true },
        { "picked file, bootloader reached", true, false },
        { "picked file, reconnected in the bootloader", true, true },
    };

    const juce::File picked (usbRoot.get().getChildFile ("picked.bin"));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        TearDown();
        SetUp();
        updates.callback = nullptr;
        connectReadyDunlin();
        auto& d = device (dunlinIndex);
        hub->tick();

        if (row.picked)
        {
            hub->upgradeFirmwareFromFile (picked);
            ASSERT_EQ (probe().firmwareFiles, juce::StringArray (picked.getFullPathName()));
        }
        else
        {
            hub->getPanel().upgradeFirmware();
            ASSERT_TRUE (updates.callback != nullptr);
            updates.callback = nullptr;
        }

        if (row.throughReconnect)
        {
            d.setStatus (WAITING_BOOTLOADER_ANSWER);
            for (int i = 0; i < 7; ++i)
                hub->tick();
            ASSERT_EQ (hub->getCurrentDevice(), nullptr);

            // The controller comes back in its bootloader and is set up again.
            hub->tick();
            ASSERT_EQ (d.getStatus(), WAITING_FIRMWARE_VERSION);
            ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
            flushInput();
            d.setGlobalStatus (DEVICE_MODE_BOOTLOADER);
        }
        else
        {
            d.setStatus (FIRMWARE_UPGRADE_REQUESTED);
        }

        hub->tick();

        if (row.picked)
        {
            EXPECT_EQ (probe().firmwareFiles, juce::StringArray (picked.getFullPathName(), picked.getFullPathName()));
            EXPECT_TRUE (updates.callback == nullptr) << "nothing is fetched";
        }
        else
        {
            EXPECT_EQ (probe().firmwareFiles.size(), 0);
            ASSERT_TRUE (updates.callback != nullptr) << "the upgrade resumed by fetching the firmware";
            EXPECT_EQ (updates.requestedFor, "Dunlin");
        }
    }
}

TEST_F (HubFixture, AnUpgradeFromTheButtonForgetsAnEarlierPickedFile)
{
    connectReadyDunlin();
    hub->upgradeFirmwareFromFile (usbRoot.get().getChildFile ("picked.bin"));
    EXPECT_TRUE (hub->getPickedFirmwareFile().isNotEmpty());

    hub->getPanel().upgradeFirmware();
    EXPECT_TRUE (hub->getPickedFirmwareFile().isEmpty());

    device (dunlinIndex).setStatus (FIRMWARE_UPGRADE_REQUESTED);
    updates.callback = nullptr;
    hub->tick();
    EXPECT_TRUE (updates.callback != nullptr);
    EXPECT_EQ (probe().firmwareFiles.size(), 1);
}

TEST_F (HubFixture, UnopenablePortsWarnButStillSetUp)
{
    ports->addPort (dunlinPort, false);
    hub->tick();

    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    const auto& box = ScriptedPrompts::current().shown.front();
    EXPECT_EQ (box.kind, "modal");
    EXPECT_EQ (box.title, "Dunlin");
    EXPECT_EQ (box.message, "Midi device maybe has been occupied by other applications. \n Quit other applications and restart solvane.");
    EXPECT_EQ (device (dunlinIndex).getStatus(), WAITING_FIRMWARE_VERSION);
}

TEST_F (HubFixture, EditDeviceIgnoresUnknownAndUnconnectedNames)
{
    for (auto* name : { "Wren", "Petrel", "" })
    {
        hub->editDevice (name);
        EXPECT_EQ (hub->getCurrentDevice(), nullptr) << name;
    }
}

TEST_F (HubFixture, SecondControllerReplacesTheFirstsPage)
{
    connectReadyDunlin();
    ports->addPort ("Harlun Petrel");
    hub->tick();
    EXPECT_EQ (hub->getConnectedDevices().size(), 2);

    hub->editDevice ("Petrel");
    EXPECT_EQ (hub->getShownPage(), nullptr);
    EXPECT_EQ (hub->getCurrentDevice()->device->getName(), "Petrel");
    EXPECT_EQ (device (2).getStatus(), DEVICE_SETUP);

    // Unplugging the selected one drops the selection; in the same tick the one left is
    // selected again and asked for its firmware afresh.
    ports->removePort ("Harlun Petrel");
    const int requestsBefore = countSent (dunlinPort, productRequest());
    hub->tick();
    EXPECT_EQ (hub->getConnectedDevices().size(), 1);
    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    EXPECT_EQ (hub->getCurrentDevice()->device->getName(), "Dunlin");
    EXPECT_EQ (countSent (dunlinPort, productRequest()), requestsBefore + 1);
}

// The Dunlin, chosen beside a Petrel, leaves to restart into its bootloader for its upgrade: meanwhile the Petrel, the
// one controller left, is not selected on its own (the page says what the hub waits for), and once the Dunlin is back
// it is selected and the upgrade goes on there with the file picked.
TEST_F (HubFixture, AnUpgradeRestartingBesideAnotherControllerResumesOnTheControllerThatLeft)
{
    ports->addPort (dunlinPort);
    ports->addPort ("Harlun Petrel");
    hub->tick();
    ASSERT_EQ (hub->getConnectedDevices().size(), 2);
    hub->editDevice ("Dunlin");
    hub->tick();
    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();
    hub->tick();
    ASSERT_EQ (device (dunlinIndex).getStatus(), DEVICE_READY);

    const auto picked = usbRoot.get().getChildFile ("picked.bin").getFullPathName();
    hub->upgradeFirmwareFromFile (picked);
    ASSERT_EQ (probe().firmwareFiles, juce::StringArray (picked));

    // Its application did not take the first block: asked into its bootloader, it agreed and left.
    device (dunlinIndex).setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    hub->tick();
    ports->removePort (dunlinPort);
    for (int tick = 0; tick < 3; ++tick)
    {
        hub->tick();
        ASSERT_EQ (hub->getConnectedDevices().size(), 1);
        ASSERT_EQ (hub->getCurrentDevice(), nullptr) << "the Petrel, left alone, is not the person's choice; at tick " << tick;
        EXPECT_EQ (hub->getNoDevicePage().getTitle(), "Waiting for the Dunlin to restart into its bootloader.");
    }

    ports->addPort (dunlinPort);
    hub->tick();
    ASSERT_NE (hub->getCurrentDevice(), nullptr);
    ASSERT_EQ (hub->getCurrentDevice()->device, &device (dunlinIndex)) << "the controller back from its restart is selected";
    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();
    device (dunlinIndex).setGlobalStatus (DEVICE_MODE_BOOTLOADER);
    hub->tick();
    EXPECT_EQ (probe().firmwareFiles, juce::StringArray (picked, picked)) << "the upgrade resumed with the picked file";
}

// A silent Dunlin chosen beside a Petrel is dropped for its silence; the Petrel, unplugged meanwhile, is plugged in
// again at the poll that finds the Dunlin again, so the Dunlin stands first among the controllers found: it is
// selected again, and once it answers shows its page.
TEST_F (HubFixture, ASilentControllerFoundAgainFirstAmongOthersIsSelectedAgain)
{
    const juce::String petrelPort ("Harlun Petrel");
    ports->addPort (dunlinPort);
    ports->addPort (petrelPort);
    hub->tick();
    hub->editDevice ("Dunlin");
    hub->tick();
    ASSERT_EQ (device (dunlinIndex).getStatus(), WAITING_FIRMWARE_VERSION);
    ports->removePort (petrelPort);
    hub->tick();
    ASSERT_EQ (hub->getConnectedDevices().size(), 1);

    for (int tick = 0; tick < 40 && hub->getCurrentDevice() != nullptr; ++tick)
        hub->tick();
    ASSERT_EQ (hub->getCurrentDevice(), nullptr) << "dropped for its silence";
    ASSERT_TRUE (hub->getConnectedDevices().isEmpty());
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "The Dunlin is not answering.");

    ports->addPort (petrelPort);
    hub->tick();
    ASSERT_EQ (hub->getConnectedDevices().size(), 2);
    ASSERT_NE (hub->getCurrentDevice(), nullptr) << "the silent controller found again is not selected again";
    EXPECT_EQ (hub->getCurrentDevice()->device, &device (dunlinIndex));
    EXPECT_EQ (device (dunlinIndex).getStatus(), WAITING_FIRMWARE_VERSION);

    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();
    EXPECT_EQ (device (dunlinIndex).getStatus(), DEVICE_READY);
    EXPECT_EQ (hub->getShownPage(), device (dunlinIndex).getPage (0));
}
