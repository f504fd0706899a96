/*
 * Runs a Siskin device against scripted controller traffic: replies go in through deliver(),
 * requests and writes come out in environment.sent, and the results show in the parameter state,
 * the device status and the pages. Project values travel in juce::ValueTree objects keyed by the
 * names in ParamTable. To follow a project write in detail, one test ticks the sync job itself and
 * answers each message by echoing it. The last test cancels real progress windows and waits for
 * the jobs behind them to end.
 */
#include "SiskinFixture.h"
#include "WindowedPrompts.h"

using namespace Solvane;
using namespace Solvane::Siskin;

using SiskinDeviceTest = SiskinFixture;

TEST_F (SiskinDeviceTest, NamesItsPages)
{
    // The count is 2 although index 2 also has a name and a page: Calibration can be reached by
    // index but is not counted. Indexes 3 and -1 give NoName and a null page.
    EXPECT_EQ (device.getNumberOfPages(), 2);

    const std::pair<int, const char*> names[] { { 0, "Device Settings" }, { 1, "Knobs Settings" }, { 2, "Calibration" },
                                                { 3, "NoName" }, { -1, "NoName" } };
    for (auto [index, name] : names)
        EXPECT_EQ (imp().getPageName (index), name) << index;

    EXPECT_EQ (imp().getPage (3), nullptr);
    EXPECT_EQ (imp().getPage (-1), nullptr);
    EXPECT_NE (imp().getPage (2), nullptr);
    EXPECT_EQ (imp().getPage (2), imp().getPage (2));
    EXPECT_EQ (device.getName(), "SISKIN");
    EXPECT_EQ (device.getFileExt(), ".siskin");
    EXPECT_EQ (device.getMidiInPID(), "pid_129A");
}

TEST_F (SiskinDeviceTest, AsksForTheProductAndTakesItsTwoVersions)
{
    device.requestFirmwareInfo();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), siskinBytes ({ 0x00 }));
    EXPECT_EQ (environment.sent[0].description, "Product Info Request");

    // With 7 header bytes and the command this makes 14 bytes, the smallest size taken. 1, 2, 3
    // become 0x010203 and 1, 4, 5 become 0x010405.
    deliver (siskinMessage ({ 0x00, 1, 2, 3, 1, 4, 5 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010405);

    // Under 14 bytes there are no versions to read: nothing past the message is read.
    deliver (siskinMessage ({ 0x00, 1, 2, 3, 1, 4 }));
    deliver (siskinMessage ({ 0x00 }));
    EXPECT_EQ (environment.firmwareReports.size(), 1u);
}

TEST_F (SiskinDeviceTest, RepliesWithTheHeaderAreDecodedOthersDropped)
{
    // Byte 6 is the last header byte, and the command follows it as byte 7.
    const auto withByte6 = [] (int byte6, std::initializer_list<int> rest)
    {
        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, (juce::uint8) byte6 };
        for (auto b : rest)
            body.push_back ((juce::uint8) b);
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    };

    deliver (withByte6 (0x00, { 0x1B, 0x05 })); // byte 6 is not examined
    EXPECT_EQ (state().getValue (KeyBoardMidiChannel), 5);

    // Three messages that must change nothing: one has 46 instead of 45 in byte 5, one has no
    // command, one is not SysEx. The first and the last carry the value 9, so accepting either
    // would show as 9 in place of 5.
    const std::uint8_t otherModel[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x46, 0x7F, 0x1B, 0x09 };
    deliver (juce::MidiMessage::createSysExMessage (otherModel, sizeof (otherModel)));
    const std::uint8_t headerOnly[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    deliver (juce::MidiMessage::createSysExMessage (headerOnly, sizeof (headerOnly)));
    deliver (juce::MidiMessage::noteOn (1, 0x1B, (juce::uint8) 9));
    EXPECT_EQ (state().getValue (KeyBoardMidiChannel), 5);
}

TEST_F (SiskinDeviceTest, AProductReplyAndAValueInOneBatchReachTheFreshImplementation)
{
    // Like the hub: the report renews the implementation from inside the old one's reply handler.
    environment.onFirmwareVersion = [this] (int, int firmware)
    {
        device.supportFirmwareVersion (firmware);
        device.setStatus (DEVICE_READY);
        device.setDefaultValues();
    };

    auto* before = device.getImplementation();
    // Both replies are queued before the one flush, so the second is still waiting when the first
    // replaces the implementation and resets the values. PadBank 1 survives if it is decoded after
    // that reset, into the new state.
    device.addIncomingMidiMessage (siskinMessage ({ 0x00, 1, 0, 0, 1, 0, 0 }));
    device.addIncomingMidiMessage (siskinMessage ({ 0x46, 0x01 }));
    device.flushIncomingMidi();

    // The old pointer is compared but not followed, as the object behind it may be gone by now.
    EXPECT_NE (device.getImplementation(), before);
    EXPECT_EQ (state().getValue (PadBank), 1) << "the reply after the product reply went to the fresh state";
}

//==============================================================================
TEST_F (SiskinDeviceTest, ProjectValuesRoundTrip)
{
    // The remainder keeps each value between 0 and its maximum: PadBank, number 17 with maximum 1,
    // gets 51 % 2 = 1.
    for (int p = 0; p < numParameters; ++p)
        state().setValue ((Parameter) p, (std::uint16_t) ((p * 3) % (ParamTable[p].maxValue + 1)));
    // 299 needs more than one byte, so a value cut to 8 bits would come back as 43 and be noticed.
    state().setValue (ArpTempo, 299);

    juce::ValueTree saved ("root");
    device.getDeviceValues (saved, false);
    EXPECT_EQ (saved.getNumProperties(), 144);
    EXPECT_TRUE (saved.getProperty ("ArpTempo").isInt());
    EXPECT_EQ ((int) saved.getProperty ("ArpTempo"), 299);

    // Resetting first makes sure that the values compared below come from the tree, not from what
    // the state still held.
    device.setDefaultValues();
    EXPECT_EQ (state().getValue (ArpTempo), 60);

    ASSERT_TRUE (device.setDeviceValues (&saved));
    for (int p = 0; p < numParameters; ++p)
        EXPECT_EQ ((int) state().getValue ((Parameter) p), (int) saved.getProperty (ParamTable[p].name)) << ParamTable[p].name;

    juce::ValueTree defaults ("root");
    // With true the tree gets the defaults instead of the current values: the state holds 299 for
    // ArpTempo here, the tree 60.
    device.getDeviceValues (defaults, true);
    EXPECT_EQ ((int) defaults.getProperty ("Luminance"), 255);
    EXPECT_EQ ((int) defaults.getProperty ("ArpTempo"), 60);
    EXPECT_EQ ((int) defaults.getProperty ("PAD8BankBNote"), 60);
    EXPECT_EQ ((int) defaults.getProperty ("Gate"), 0);
}

TEST_F (SiskinDeviceTest, ProjectEntriesOfAnotherTypeOrMissingAreSkipped)
{
    state().setValue (ArpTempo, 90);
    state().setValue (Gate, 1);

    juce::ValueTree tree ("root");
    // Text instead of an int: the entry is skipped and 90 stays, yet the load succeeds. Gate is
    // absent from the tree and keeps its 1.
    tree.setProperty ("ArpTempo", "120", nullptr);
    tree.setProperty ("Octave", 4, nullptr);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (state().getValue (ArpTempo), 90);
    EXPECT_EQ (state().getValue (Gate), 1);
    EXPECT_EQ (state().getValue (Octave), 4);
}

TEST_F (SiskinDeviceTest, AProjectValueNoMessageCarriesIsRefusedAndChangesNothing)
{
    struct Case
    {
        const char* key;
        int value;
        bool taken;
    };

    // A data byte carries 0 to 127; ArpTempo and Luminance travel as 16 bits. The table's ranges
    // are no reason to refuse: the controller may report any of these, and its file must load back.
    const Case cases[] { { "ArpTempo", 301, true },      { "ArpTempo", 19, true },        { "ArpTempo", 65535, true },
                         { "ArpTempo", 65536, false },   { "Luminance", -1, false },      { "Gate", 4, true },
                         { "Gate", 127, true },          { "PAD1BankANote", 128, false }, { "FavouriteIndex", 8, true },
                         { "Transpose", -1, false },     { "Octave", 4, true } };

    for (const auto& c : cases)
    {
        ScriptedPrompts::current().reset();
        // KnobBank must start each case at 0, since a 1 found below is the proof that the tree was
        // applied.
        state().resetToDefaults (false);
        juce::ValueTree tree ("root");
        // A good value set beside the one under test: when that one is refused, this one must not
        // be applied either.
        tree.setProperty ("KnobBank", 1, nullptr);
        tree.setProperty (c.key, c.value, nullptr);

        EXPECT_EQ (device.setDeviceValues (&tree), c.taken) << c.key << " " << c.value;
        EXPECT_EQ (state().getValue (KnobBank), c.taken ? 1 : 0) << "all or nothing applied";
        EXPECT_EQ (ScriptedPrompts::current().wasShown ("Cannot Load Project"), ! c.taken);

        if (c.taken)
            for (int p = 0; p < numParameters; ++p)
                if (juce::String (ParamTable[p].name) == c.key)
                    EXPECT_EQ ((int) state().getValue ((Parameter) p), c.value) << c.key;
    }
}

//==============================================================================
TEST_F (SiskinDeviceTest, RereadRequestsStartASyncOnlyWhenReady)
{
    struct Case
    {
        DeviceStatus status;
        bool startsSync;
    };

    const Case cases[] { { DEVICE_READY, true }, { FIRMWARE_UPDATING, false }, { FIRMWARE_UPDATING_WAIT_RESPONSE, false },
                         { WAITING_FIRMWARE_VERSION, false }, { DEVICE_IN_BOOTLOADER, false }, { DEVICE_INIT, false } };

    for (int command : { 0x42, 0x1D })
        for (const auto& c : cases)
        {
            // Ends a sync that an earlier case started, so that the thread pointer checked below
            // speaks for this case.
            device.stopSync();
            device.setStatus (c.status);
            deliver (command == 0x42 ? siskinMessage ({ 0x42, 0x00 }) : siskinMessage ({ 0x1D }));

            EXPECT_EQ (imp().getSyncThread() != nullptr, c.startsSync) << command << " in " << (int) c.status;
            EXPECT_EQ (device.getStatus(), c.startsSync ? DEVICE_SYNCING : c.status);
        }
}

TEST_F (SiskinDeviceTest, ARereadDuringAProjectWriteWaitsForItsEnd)
{
    // A project that holds every value: all of them are written.
    state().setValue (ArpTempo, 200);
    juce::ValueTree whole ("root");
    device.getDeviceValues (whole, false);
    ASSERT_TRUE (device.setDeviceValues (&whole));
    device.setStatus (DEVICE_READY);
    device.updateDevice();
    auto* thread = imp().getSyncThread();
    ASSERT_NE (thread, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return thread->isThreadRunning(); }));
    auto& job = thread->getJob();

    // Half-way through the write the controller says its setup changed.
    for (int i = 0; i < 60; ++i)
    {
        job.tick();
        deliver (environment.sent.back().message); // the controller's answer repeats the write
    }

    deliver (siskinMessage ({ 0x1D }));
    // The unchanged pointer shows that the reread was queued on the running job, not started as a
    // second one.
    EXPECT_EQ (imp().getSyncThread(), thread) << "the write goes on";
    EXPECT_TRUE (job.isRereadQueued());
    EXPECT_FALSE (job.isReadDirection());

    environment.sent.clear();
    // Runs until the job is back at phase 0 and faces the read direction, where the queued reread
    // takes over. A false from tick() before that would mean the job ended without it.
    while (job.getPhase() != 0 || ! job.isReadDirection())
    {
        ASSERT_TRUE (job.tick());
        if (! environment.sent.empty())
            deliver (environment.sent.back().message);
    }

    // Every remaining value was written before the read starts.
    int writes = 0;
    // Header and command alone are 8 data bytes, so a longer message here carries values.
    for (auto& s : environment.sent)
        writes += s.message.getSysExDataSize() > 8 ? 1 : 0;
    // 132 is the 72 entries of syncDeviceParam plus the 60 of syncKnobParam, one write each; 60 of
    // them went out before the reread was asked for.
    EXPECT_EQ (writes, 132 - 60);
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);

    environment.sent.clear();
    job.tick();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), siskinBytes ({ 0x1C })) << "then the whole setup is read";
}

TEST_F (SiskinDeviceTest, DefaultsReachThePagesSoTheyShowTheState)
{
    // Both pages are asked for before the state changes, so the test covers the updating of
    // controls that already exist.
    devicePage();
    knobPage();
    state().setValue (Transpose, 5);
    state().setValue (JoyStickXMode, 2);
    EXPECT_EQ (control<juce::ComboBox> (0, Transpose).getSelectedItemIndex(), 5);

    environment.sent.clear();
    device.setDefaultValues();
    EXPECT_EQ (control<juce::ComboBox> (0, Transpose).getSelectedItemIndex(), 0) << "-12, the value 0";
    EXPECT_EQ (control<juce::ComboBox> (1, JoyStickXMode).getSelectedItemIndex(), 0);
    EXPECT_TRUE (environment.sent.empty()) << "binders send nothing";
}

//==============================================================================
TEST_F (SiskinDeviceTest, CancellingAProgressWindowEndsItsJobAsCancelled)
{
    const WindowedPrompts prompts;
    TempFolder folder;
    const auto firmware = folder / "firmware.bin";
    firmware.replaceWithText ("firmware");

    struct Case
    {
        const char* title;
        std::function<void()> start;
    };

    const Case cases[] {
        { "Syncing...", [&] { device.setStatus (DEVICE_READY); device.sync(); } },
        { "Loading", [&] { device.setStatus (DEVICE_READY); device.getValuesOrigin().valueRead(); /* as once read */ device.updateDevice(); } },
        // Without the fix the device stayed FIRMWARE_UPDATING, its pages disabled, for ever.
        { "Siskin Booloader Mode...", [&] { device.setStatus (DEVICE_READY); device.updateDeviceFirmwareFromFile (firmware.getFullPathName()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        c.start();

        juce::AlertWindow* window = nullptr;
        // The window may appear after start() has returned, so this waits until it is modal and
        // showing. The predicate also stores the pointer used below.
        ASSERT_TRUE (pumpUntil ([&] { return (window = modalAlertWindow()) != nullptr && window->isShowing(); }));
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (countButtons (*window), 1);

        window->exitModalState (0);
        ASSERT_TRUE (pumpUntil ([&] { return modalAlertWindow() == nullptr; }));
        // A cancelled upgrade ends as failed, so the hub says it was cancelled.
        const auto ended = juce::String (c.title).contains ("Booloader") ? FIRMWARE_UPDATE_FAILED : DEVICE_JOB_CANCELLED;
        // The job ends in its own time after the window has closed, hence a wait with a limit of
        // its own.
        EXPECT_TRUE (pumpUntil ([&] { return device.getStatus() == ended; }, 60000));

        // Both are stopped whichever job ran, so the next case begins with neither left over.
        device.stopSync();
        device.stopFirmwareUpdate();
    }
}
