/*
 * Runs the real hub and device code against a simulated controller and compares three things: the
 * messages that arrived, the values the controller holds, and the values both pages show. Tests
 * arrange the simulator first, connect, then edit a widget, load a project or start an upload, and
 * check the outcome at both ends. The simulator reads on its own thread, so checks made after
 * traffic first pump messages, tick the hub or settle. Clearing the received messages marks where
 * the traffic under test begins. The later fixture covers firmware uploads, which start from the
 * bootloader or from the running application.
 */
#include "FinchSimFixture.h"

using namespace Solvane;

class FinchSimulatorTest : public FinchSimFixture
{
protected:
    /** A Finch whose settings and favourites all differ from their defaults, favourite 3 selected. */
    void arrangeDistinct (int seed)
    {
        sim->setDistinctSettings (seed);
        sim->setDistinctFavourites (seed);
        // The index counts from zero, so 2 is the third favourite. Tests that later choose this
        // same entry must select another one first.
        sim->selectFavourite (2);
    }
};

TEST_F (FinchSimulatorTest, ConnectingReadsBothPagesAndShowsThem)
{
    arrangeDistinct (5);
    // 128 is the first value that no longer fits a seven-bit MIDI data byte. If another seed gave
    // a lower tempo, the long form would go untested, so this stops the test instead.
    ASSERT_GE (sim->getSetting (0x16), 128) << "the tempo travels in the three-byte form";

    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (hub->getShownPage(), &page());

    // The whole read is 57 settings requests (21 single codes and 3 for each of 12 knobs) and 65
    // favourites requests (0x5F, then 0x00 to 0x3F). A first connection puts the product request
    // 0x00 and the status request 0x74 ahead of them, and the order is compared too.
    auto expected = fullRead();
    expected.insert (expected.begin(), { { 0x00, -1 }, { 0x74, -1 } });
    EXPECT_EQ (requestsReceived(), expected);
    EXPECT_EQ (settingsValues(), sim->getSettings());
    EXPECT_EQ (favouritesValues(), sim->getShownFavourite());

    // An echo would arrive some time after the sync, so the test gives it time to show up before
    // checking that nothing was written.
    pumpMessages (100);
    EXPECT_TRUE (sim->getSettingWrites().empty()) << "shown values are not echoed";
    EXPECT_TRUE (sim->getFavouriteWrites().empty());
}

TEST_F (FinchSimulatorTest, AnUnansweredElementIsSkippedAfterTheHubsTimeout)
{
    arrangeDistinct (9);
    sim->setBehaviourAt (0x16, 1, SimController::Behaviour::silent);
    // 0x11 is the request right after 0x16 in the read order. Restoring normal answers there
    // limits the silence to the tempo request, which is why only one value goes unread.
    sim->setBehaviourAt (0x11, 1, SimController::Behaviour::normal);

    hub->tick();
    const auto told = [] { return ScriptedPrompts::current().wasShown ("Sync Incomplete"); };
    // The hub's ticks drive its timeout, so pumping messages alone would not get past the silent
    // element. Both the prompt and the ready status are awaited, as the checks below need the read
    // to have ended.
    EXPECT_TRUE (tickHubUntil ([&] { return told() && device().getStatus() == DEVICE_READY; }, 60000)) << story();

    // The rest was read, but the skipped value is not the controller's: not synced, and said so.
    ASSERT_TRUE (told());
    EXPECT_EQ (device().getStatus(), DEVICE_READY);
    EXPECT_FALSE (device().isSynced());
    // The total of 122 is the 57 settings and 65 favourites requests of a full read. It changes
    // whenever a page gains or loses a parameter.
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains ("left a request unanswered: 1 of its 122 settings went unread."))
        << ScriptedPrompts::current().shown.back().message;
    auto expected = sim->getSettings();
    expected[0x16] = 120; // the page's default stayed
    EXPECT_EQ (settingsValues(), expected);
    EXPECT_EQ (favouritesValues(), sim->getShownFavourite());

    const auto requests = requestsReceived();
    EXPECT_EQ (std::count (requests.begin(), requests.end(), std::make_pair (0x16, -1)), 1) << "asked once, not again";
}

TEST_F (FinchSimulatorTest, ThreeUnansweredStatusRequestsEndInReconnect)
{
    // The silence starts at the first status request and is never lifted, so the repeats go
    // unanswered as well.
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();
    ASSERT_TRUE (pumpUntil ([&] { return device().getStatus() == WAITING_DEVICE_ANSWER; }));

    EXPECT_TRUE (tickHubUntil ([&] { return device().getStatus() == DEVICE_RECONNECT; }, 60000)) << story();
    // The simulator reads on its own thread: under load the last requests reach it after the hub gave up.
    EXPECT_TRUE (pumpUntil ([&] { return requestsReceived().size() >= 4; }));
    // One product request, then the status request three times. An exact comparison also shows
    // that no settings were asked for before the status was answered.
    EXPECT_EQ (requestsReceived(), (std::vector<std::pair<int, int>> { { 0x00, -1 }, { 0x74, -1 }, { 0x74, -1 }, { 0x74, -1 } }));
    EXPECT_FALSE (device().isSynced());
}

TEST_F (FinchSimulatorTest, EditsReachTheController)
{
    ASSERT_TRUE (connectAndSync());
    // Leftover sync traffic is drained first, so that what follows comes from the edits.
    settleAll();

    auto& panel = page().getPanel();
    auto& favPanel = favs().getPanel();
    // The synchronous notification runs the widget's listeners inside the call, as a person's edit
    // would. 300 is above 127, so this also covers the longer tempo form.
    panel.getSlider (E::elem_arpSettings_arp_tempo_BPM)->setValue (300, juce::sendNotificationSync);
    panel.getCombo (E::elem_arpSettings_arp_play_swing)->setSelectedItemIndex (10, juce::sendNotificationSync);
    panel.getSlider (E::elem_knobs_knob7_knob7_cc_low)->setValue (33, juce::sendNotificationSync);
    favPanel.getCombo (F::ELEM_PAD10_NOTE)->setSelectedItemIndex (72, juce::sendNotificationSync);
    favPanel.getSlider (F::ELEM_PAD3_CC)->setValue (64, juce::sendNotificationSync);
    // Item index 1 arrives as value 2 here, whereas for the swing and note lists above the index
    // equals the value (10 and 72).
    favPanel.getCombo (F::ELEM_PAD16_MODE)->setSelectedItemIndex (1, juce::sendNotificationSync);

    // This is the last edit made, so its arrival is used as the sign that the earlier ones have
    // arrived too. Keep the awaited value in step with the last edit if more are added.
    ASSERT_TRUE (pumpUntil ([&] { return sim->getFavouriteValue (0, 0x3F) == 2; }));
    EXPECT_EQ (sim->getSetting (0x16), 300);
    EXPECT_EQ (sim->getSetting (0x18), 10);
    // Knob identifiers run in blocks of twelve: the low value of knob 7 is 0x3C + 6 = 0x42.
    EXPECT_EQ (sim->getSetting (0x42), 33);
    // Pad identifiers are a block base plus the pad number less one: note of pad 10 is 0x00 + 9 =
    // 0x09, CC of pad 3 is 0x10 + 2 = 0x12, mode of pad 16 is 0x30 + 15 = 0x3F.
    EXPECT_EQ (sim->getFavouriteValue (0, 0x09), 72);
    EXPECT_EQ (sim->getFavouriteValue (0, 0x12), 64);
    EXPECT_EQ (settingsValues(), sim->getSettings());
    EXPECT_EQ (favouritesValues(), sim->getShownFavourite());
}

TEST_F (FinchSimulatorTest, ChoosingAFavouriteReadsBothPagesAgainWithThePagesDisabled)
{
    arrangeDistinct (4);
    // Replaces the third favourite chosen by the helper. A combo box sends no notification when
    // the selected item stays the same, so choosing index 2 below must be a real change.
    sim->selectFavourite (0);
    ASSERT_TRUE (connectAndSync());
    tickHub (2);
    ASSERT_TRUE (page().isEnabled() && favs().isEnabled());
    sim->clearReceived();

    favs().getPanel().getCombo (F::ELEM_FAV_SELECT)->setSelectedItemIndex (2, juce::sendNotificationSync);
    // No message is pumped in between: the status has to change within the notification itself.
    EXPECT_EQ (device().getStatus(), DEVICE_SYNCING);

    hub->tick();
    EXPECT_FALSE (page().isEnabled());
    EXPECT_FALSE (favs().isEnabled()) << "both pages wait while the sync runs";

    ASSERT_TRUE (waitUntilSynced());
    EXPECT_EQ (sim->getSelectedFavourite(), 2);
    EXPECT_EQ (favouritesValues(), sim->getShownFavourite());
    EXPECT_EQ (settingsValues(), sim->getSettings());

    const auto received = sim->getReceived();
    ASSERT_FALSE (received.empty());
    // The write of the selection (command 0x7F, identifier 0x5F, value 2) must come before any
    // read, or the pages would be filled from the favourite being left.
    EXPECT_EQ (bytesOf (received.front()), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F, 0x5F, 0x02, 0xF7 }));

    auto expected = fullRead();
    // The device is already known, so the product request is not repeated. The selection write is
    // missing from this list because its body has eight bytes, and only bodies of six or seven
    // count as requests.
    expected.insert (expected.begin(), { 0x74, -1 });
    EXPECT_EQ (requestsReceived(), expected);

    tickHub (2);
    EXPECT_TRUE (page().isEnabled() && favs().isEnabled());
}

//==============================================================================
TEST_F (FinchSimulatorTest, AProjectSavedFromOneFinchLoadsIntoAnother)
{
    arrangeDistinct (3);
    ASSERT_TRUE (connectAndSync());
    const auto first = sim->getSettings();
    const auto project = ProjectFile::create (device());

    juce::ValueTree saved;
    ASSERT_TRUE (ProjectFile::parse (project, "project.finch", device().getName(), saved).wasOk());
    for (int i = 0; i < saved.getNumProperties(); ++i)
        EXPECT_TRUE (saved.getPropertyName (i).toString().startsWith ("FINCH-00"));
    // Only the 57 settings are saved; the 65 favourites values are not part of a project.
    EXPECT_EQ (saved.getNumProperties(), 57);

    sim.reset();
    tickHub (1);
    // The tick lets the hub notice that the first controller is gone. Only then is the second one
    // created, so that it is met as a new connection.
    ASSERT_EQ (hub->getCurrentDevice(), nullptr);

    sim = std::make_unique<SimFinch> (folder.get());
    traffic.watch (*hub); // another controller: the counts start afresh
    arrangeDistinct (60);
    ASSERT_TRUE (connectAndSync());
    // If both seeds gave the same settings, the load would have nothing to change and the
    // comparisons below would prove nothing.
    ASSERT_NE (sim->getSettings(), first);
    const auto favouritesBefore = sim->getShownFavourite();
    sim->clearReceived();
    sim->clearWrites();

    juce::ValueTree tree;
    ASSERT_TRUE (ProjectFile::parse (project, "project.finch", device().getName(), tree).wasOk());
    // The values are handed over first; updateDevice then starts the job that writes them, and its
    // end is awaited through isUpdated.
    ASSERT_TRUE (device().setDeviceValues (&tree));
    device().updateDevice();
    ASSERT_TRUE (pumpUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    EXPECT_EQ (sim->getSettings(), first);
    EXPECT_EQ (sim->getShownFavourite(), favouritesBefore) << "the file holds no favourite: none is written";
    EXPECT_TRUE (sim->getFavouriteWrites().empty());

    // The load ends with the update pass: the status request, then the 57 settings the file holds, nothing more.
    const auto received = sim->getReceived();
    auto last74 = std::find_if (received.rbegin(), received.rend(), [] (const juce::MidiMessage& m)
                                { return m.getSysExDataSize() == 6 && m.getSysExData()[5] == 0x74; });
    ASSERT_NE (last74, received.rend());
    // The search ran backwards, and base() of a reverse iterator points one past the element
    // found. The range therefore starts just after the last status request and leaves it out.
    const std::vector<juce::MidiMessage> pass (last74.base(), received.end());
    ASSERT_EQ (pass.size(), 57u);

    std::vector<std::pair<int, int>> written;
    for (auto it = pass.begin(); it != pass.end(); ++it)
    {
        const auto* body = it->getSysExData();
        // A favourites write would carry its identifier as the second number, so it could not pass
        // for a settings write in the comparison.
        written.emplace_back (body[5], body[5] == 0x7F ? body[6] : -1);
        // A read request has six bytes and the same command byte, so without this check a pass
        // made of reads would compare equal.
        EXPECT_GE (it->getSysExDataSize(), 7) << "write forms";
    }
    auto settings = fullRead();
    // Keeps the settings part of the full read: favourites requests start at the 58th entry.
    // Writes are thus expected in the same order as reads.
    settings.resize (57);
    EXPECT_EQ (written, settings);
}

TEST_F (FinchSimulatorTest, DamagedAndForeignFilesAreRefusedAndAValueNoWidgetTakesIsLeftOut)
{
    arrangeDistinct (8);
    ASSERT_TRUE (connectAndSync());
    settleAll();
    const auto before = settingsValues();
    const auto good = ProjectFile::create (device());
    sim->clearReceived();

    // A well-formed tree that names another model, so its refusal must come from what it holds and
    // not from damaged bytes.
    juce::ValueTree petrelValues ("root");
    petrelValues.setProperty (ProjectFile::modelProperty, "Petrel", nullptr);
    petrelValues.setProperty ("petrel-0016", 3.0, nullptr);
    juce::MemoryOutputStream foreign;
    petrelValues.writeToStream (foreign);

    struct Case
    {
        const char* label;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "empty", juce::MemoryBlock() },
        { "cut", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "foreign", foreign.getMemoryBlock() },
        { "noise", juce::MemoryBlock ("\x13\x37 not a project", 17) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto file = folder / (juce::String (c.label) + ".finch");
        file.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        // JUCE's replaceWithData deletes the file when it is given no bytes. Creating it again
        // makes this case an empty file and not a missing one.
        if (c.bytes.isEmpty())
            file.create();

        juce::ValueTree tree;
        const auto result = ProjectFile::load (file, device(), tree);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << "a message for the person";
    }

    pumpMessages (100);
    EXPECT_EQ (settingsValues(), before);
    EXPECT_EQ (sim->getNumReceived(), 0);

    // A file of the Finch with a value no widget can take loads the rest: that one is not written, and the load
    // ends naming it.
    const auto held = sim->getSettings();
    juce::ValueTree bad ("root");
    bad.setProperty ("FINCH-0030", 5.0, nullptr);
    // 4000 is the value the tempo control cannot take, while 5 on the line above is valid. The
    // load must still complete with the first one written.
    bad.setProperty ("FINCH-0016", 4000.0, nullptr);
    ASSERT_TRUE (device().setDeviceValues (&bad));
    device().updateDevice();
    ASSERT_TRUE (pumpUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleAll(); // the job ends with its last write sent: the controller takes it after

    auto expected = held;
    expected[0x30] = 5;
    EXPECT_EQ (sim->getSettings(), expected);
    for (const auto& [id, value] : sim->getSettingWrites())
        EXPECT_NE (id, 0x16) << "the tempo left out is not written";
    EXPECT_TRUE (pumpUntil ([&] { return prompted ("Load Project"); })) << story();
}

TEST_F (FinchSimulatorTest, AFileMissingKeysChangesOnlyTheControlsItNames)
{
    arrangeDistinct (11);
    ASSERT_TRUE (connectAndSync());
    const auto before = sim->getSettings();

    juce::ValueTree tree ("root");
    tree.setProperty ("FINCH-0016", 250.0, nullptr);
    // A setting may also be given as the text of a list entry: " 75%" is matched to item 10 of the
    // swing list, and 10 is what gets written.
    tree.setProperty ("FINCH-0018", " 75%", nullptr);

    ASSERT_TRUE (device().setDeviceValues (&tree));
    device().updateDevice();
    ASSERT_TRUE (pumpUntil ([&] { return device().isUpdated() && device().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    auto expected = before;
    expected[0x16] = 250;
    expected[0x18] = 10;
    EXPECT_EQ (sim->getSettings(), expected);
    // The page is checked as well as the controller, since a partial load must leave the controls
    // it does not name alone at both ends.
    EXPECT_EQ (settingsValues(), expected);
}

TEST_F (FinchSimulatorTest, BadMessagesFromTheControllerChangeNothing)
{
    arrangeDistinct (2);
    ASSERT_TRUE (connectAndSync());
    settleAll();
    const auto settings = settingsValues();
    const auto favourites = favouritesValues();
    sim->clearReceived();

    // In each body the first byte is the command and the rest is its payload; the loop below
    // splits them that way to build the message.
    const std::vector<std::vector<uint8_t>> bodies {
        { 0x16, 0x02, 0x00 },              // a tempo cut short
        { 0x16, 0x7F, 0x7F, 0x7F, 0x01 },  // a tempo too long
        { 0x7F, 0x05 },                    // a favourite without its value
        { 0x7F, 0x45, 0x10 },              // no such favourites value
        { 0x7F, 0x5F, 0x09 },              // no such favourite
        std::vector<uint8_t> (300, 0x7F),  // an endless message
        { 0x00, 1, 2 },                    // a product reply of the wrong length
    };

    for (const auto& body : bodies)
        ASSERT_TRUE (sim->send (sim->makeModelMessage (body[0], std::vector<uint8_t> (body.begin() + 1, body.end()))));

    settleAll(); // every message has reached the device, and what it made of them has run
    EXPECT_EQ (settingsValues(), settings);

    // A favourite the list has none of is shown as the number the controller reported, and not written.
    auto favouritesAfter = favouritesValues();
    auto favouritesBefore = favourites;
    // The out-of-range report does change what the selection shows, so that entry is taken out of
    // both maps and checked by itself below.
    favouritesAfter.erase (0x5F);
    favouritesBefore.erase (0x5F);
    EXPECT_EQ (favouritesAfter, favouritesBefore);
    EXPECT_EQ (favs().getCompactPanel().getCombo (favs().getParameters().forCommand (0x5F)->element)->getText(), "Other (9)");
    // A void value marks the entry as having nothing to write, so the reported 9 is shown but
    // never sent back.
    EXPECT_TRUE (favs().getWritableValue (0x5F).isVoid());
    EXPECT_EQ (device().getStatus(), DEVICE_READY);
    EXPECT_EQ (sim->getNumReceived(), 0);
}

//==============================================================================
class FinchFirmwareUploadTest : public FinchSimFixture
{
};

TEST_F (FinchFirmwareUploadTest, UploadsReassembleIntoTheFile)
{
    struct Case
    {
        int size;
        int messages;
    };

    // Each message carries 56 bytes. For 4000 bytes, 71 messages hold 3976 and the 72nd takes the
    // last 24. Small files do not follow plain rounding up: 40 and 56 bytes both take two
    // messages, and 112 takes three although it fills two exactly.
    const Case cases[] = { { 40, 2 }, { 56, 2 }, { 112, 3 }, { 150, 3 }, { 168, 3 }, { 4000, 72 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        // Gives each case its own hub and simulator. The test framework has already called SetUp
        // and will call TearDown at the end, so the pair must run in this order to stay balanced.
        TearDown();
        SetUp();

        const auto file = makeFirmware (c.size);
        ASSERT_TRUE (connectInBootloader());

        device().updateDeviceFirmwareFromFile (file.getFullPathName());
        runUploadToItsEnd();

        EXPECT_TRUE (prompted ("Device Update Result"));
        EXPECT_FALSE (prompted ("Cannot Update Firmware"));
        ASSERT_TRUE (sim->isUploadComplete());
        EXPECT_EQ (sim->getNumFirmwareMessages(), c.messages);

        juce::MemoryBlock content;
        file.loadFileAsData (content);
        const auto uploaded = sim->getUploadedFirmware();
        // The upload is padded to whole messages: 40 bytes become 112, the last 72 of them zero.
        // This has to stop the test on a mismatch, because the iterators below assume at least
        // c.size bytes.
        ASSERT_EQ (uploaded.size(), (size_t) (56 * c.messages));
        EXPECT_TRUE (std::equal (uploaded.begin(), uploaded.begin() + c.size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (uploaded.begin() + c.size, uploaded.end(), [] (auto b) { return b == 0; }));
    }
}

TEST_F (FinchFirmwareUploadTest, FailuresEndInCannotUpdateNeverInUpToDate)
{
    struct Case
    {
        const char* label;
        std::function<void (SimFinch&)> arrange;
        int fileSize;       // -1: a path where no file is
        bool inApplication; // the upload starts with the controller in its application
    };

    // Command 0x01 carries the first block and 0x02 the later ones; the number after it says at
    // which occurrence the behaviour starts. The third 0x02 is thus the fourth block, which 300
    // bytes reach because they need six.
    const Case cases[] = {
        { "the first block refused", [] (SimFinch& s) { s.setBehaviourAt (0x01, 1, SimController::Behaviour::refusing); }, 300, false },
        { "a later block refused", [] (SimFinch& s) { s.setBehaviourAt (0x02, 2, SimController::Behaviour::refusing); }, 300, false },
        { "silence after the first block", [] (SimFinch& s) { s.setBehaviourAt (0x02, 1, SimController::Behaviour::silent); }, 300, false },
        { "silence after a later block", [] (SimFinch& s) { s.setBehaviourAt (0x02, 3, SimController::Behaviour::silent); }, 300, false },
        { "a missing file", [] (SimFinch&) {}, -1, false },
        { "an empty file", [] (SimFinch&) {}, 0, false },
        { "never takes the first block", [] (SimFinch& s) { s.setIgnoresFirmwareStart (true); }, 300, false },
        { "never enters its bootloader", [] (SimFinch& s) { s.setIgnoresBootloaderRequest (true); }, 300, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        TearDown();
        SetUp();

        const auto file = c.fileSize >= 0 ? makeFirmware (c.fileSize) : (folder / "nowhere").getChildFile ("firmware.bin");
        updates.file = file.getFullPathName();

        if (c.inApplication)
            ASSERT_TRUE (connectAndSync());
        else
            ASSERT_TRUE (connectInBootloader());

        // Applied only after connecting, so that the fault meets the upload and not the
        // connection. It also has to act on the simulator that SetUp has just made.
        c.arrange (*sim);
        device().updateDeviceFirmwareFromFile (file.getFullPathName());

        if (c.inApplication)
            EXPECT_FALSE (page().isEnabled() || favs().isEnabled()) << "both pages wait while the upload runs";

        runUploadToItsEnd();

        EXPECT_TRUE (prompted ("Cannot Update Firmware"));
        EXPECT_FALSE (prompted ("Device Update Result"));
        EXPECT_FALSE (sim->isUploadComplete());
        // The prompt may appear while the thread is still finishing, so its end is awaited before
        // the next case tears the fixture down.
        EXPECT_TRUE (pumpUntil ([&] { return ! firmwareThreadRunning(); }, 60000)) << "the upload thread ended";

        if (c.fileSize <= 0)
            EXPECT_EQ (sim->getNumFirmwareMessages(), 0) << "refused before anything is sent";
    }
}

TEST_F (FinchFirmwareUploadTest, AControllerUnpluggedMidUploadIsReportedNeverUpToDate)
{
    // 400 bytes need eight blocks, so the second 0x02, which is the third block, falls well inside
    // the upload.
    const auto file = makeFirmware (400);
    ASSERT_TRUE (connectInBootloader());
    sim->unplugAt (0x02, 2);

    device().updateDeviceFirmwareFromFile (file.getFullPathName());
    ASSERT_TRUE (pumpUntil ([&] { return ! sim->isPlugged(); }));
    // The simulator being unplugged is not enough: the hub has to tick to notice it, drop the
    // device and report the failed upload.
    tickHub (3);

    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_TRUE (prompted ("Cannot Update Firmware"));
    EXPECT_FALSE (prompted ("Device Update Result"));
    // Checked without waiting, unlike in the failure cases: once the device is gone, its upload
    // thread must already have stopped.
    EXPECT_FALSE (firmwareThreadRunning());
}
