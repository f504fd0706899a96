/*
 * Drives the real hub and the Wren's settings page against a simulated controller and compares the
 * two ends: the requests and writes the simulator took, and the status and values the hub side
 * shows. A test usually loads the simulator first, lets a hub tick start the sync, then pumps
 * messages until a status is reached. The sync thread runs on its own, so traffic is compared only
 * after such a wait. Connecting, failing answers, edits, restore and update are covered this way;
 * the last test steps the job by hand to count its passes.
 */
#include "WrenSimFixture.h"
#include "SteppedSync.h"
#include "monitor/MidiMonitorWindow.h"

#include <algorithm>

using namespace Solvane;

// The comparison helper means something only once a sync or an update has ended; before that the
// page and the simulator may rightly differ.
class WrenSimulatorTest : public WrenSimFixture
{
protected:
    // Picks the item by its shown text and notifies synchronously, so the page has handled the
    // choice when this returns. With no such item FAIL leaves only this helper: the calling test
    // is marked failed but runs on.
    void choose (int element, const juce::String& text)
    {
        auto* combo = page().getPanel().getCombo (element);
        for (int i = 0; i < combo->getNumItems(); ++i)
            if (combo->getItemText (i) == text)
                return combo->setSelectedItemIndex (i, juce::sendNotificationSync);

        FAIL() << "no item " << text;
    }

    /** Every parameter's device value as the page shows it and as the simulator holds it. */
    void expectPageAgreesWithSimulator()
    {
        for (auto id : SimWren::parameterIds())
        {
            if (id == 0x4A || id == 0x7A || id == 0x7C || id == 0x7E)
                continue; // not shown, or not read by a sync

            EXPECT_EQ ((int) page().getGuiElemMidiValue (id), sim->getParameter (id)) << std::hex << (int) id;
        }

        for (int slot = 0; slot < 8; ++slot)
            for (int field = 0; field < 4; ++field)
                EXPECT_EQ (page().getKnobSlot (slot, field), sim->getSlot (slot)[(size_t) field]) << slot << " " << field;

        // The first four slots are also shown through selector elements: 0x59 carries field 0 of
        // the slot and 0x5A field 1, so both views of one value must agree.
        for (int knob = 0; knob < 4; ++knob)
        {
            EXPECT_EQ ((int) page().getGuiElemMidiValue (WrenDevSetV010000Types::knobSelector (0x59, knob)), sim->getSlot (knob)[0]);
            EXPECT_EQ ((int) page().getGuiElemMidiValue (WrenDevSetV010000Types::knobSelector (0x5A, knob)), sim->getSlot (knob)[1]);
        }
    }

    void setDistinctSlots()
    {
        // Slot and field both change the value, so swapped slots or fields show up: slot 5 becomes
        // 15, 6, 10, 105. Slot 3 gets 65 in field 1, outside the run of 1 to 8 the others have.
        for (int slot = 0; slot < 8; ++slot)
            sim->setSlot (slot, { (uint8_t) (10 + slot), (uint8_t) (slot == 3 ? 65 : slot + 1), (uint8_t) (slot * 2),
                                  (uint8_t) (100 + slot) });
    }
};

TEST_F (WrenSimulatorTest, ConnectingReadsTheWholeSetupOneRequestAtATime)
{
    sim->setDistinctParameters (5);
    setDistinctSlots();
    // Empty sequences lie between filled ones, so the pass must step over them: 2 + 3 + 1 gives
    // six step requests, the last being step 0 of sequence 5.
    const std::vector<int> lengths { 2, 0, 3, 0, 0, 1, 0, 0 };
    for (int s = 0; s < 8; ++s)
    {
        auto sequence = sim->getSequence (s);
        sequence.length = (uint8_t) lengths[(size_t) s];
        sim->setSequence (s, sequence);
    }

    ASSERT_TRUE (connectAndSync());

    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, 0x010000);
    EXPECT_EQ (hub->getPanel().getFirmwareText(), "Firmware: v1.0.0");
    EXPECT_EQ (hub->getShownPage(), &page());
    EXPECT_EQ (wren().getGlobalStatus(), DEVICE_MODE_APPLICATION);
    EXPECT_EQ (receivedRequests(), expectedReadPass (lengths));
    expectPageAgreesWithSimulator();

    // What the page showed as it was read is not written back.
    pumpMessages (100);
    EXPECT_TRUE (sim->getWrittenEntries().empty());

    // The device table itself keeps its 17 entries.
    FakeAppEnvironment environment;
    // The fixture's indices 17 and 18 rest on this count, as it appends the Wren and its
    // bootloader device behind these entries.
    EXPECT_EQ (DeviceTable::create (&environment).size(), 17u);
}

// The answer to 0x74 decides whether settings may be read: in bootloader mode no setting, sequence
// or step is requested after it.
TEST_F (WrenSimulatorTest, ABootloaderAnswerEndsThePass)
{
    sim->setMode (SimCompactController::Mode::bootloader);
    hub->tick();

    ASSERT_TRUE (pumpUntil ([this] { return wren().getStatus() == DEVICE_IN_BOOTLOADER; }, 60000));
    EXPECT_EQ (wren().getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
    EXPECT_EQ (receivedRequests(), (std::vector<int> { 0x00, 0x74 }));
}

TEST_F (WrenSimulatorTest, ASilentControllerIsAskedThreeTimesThenReconnected)
{
    sim->setBehaviourAt (0x74, 1, SimController::Behaviour::silent);
    hub->tick();

    // The hub's timer moves only when the test steps it, so this wait ticks the hub as well;
    // pumping messages alone would not let the unanswered requests time out.
    ASSERT_TRUE (tickHubUntil ([this] { return wren().getStatus() == DEVICE_RECONNECT; }, 30000));
    EXPECT_EQ (receivedRequests(), (std::vector<int> { 0x00, 0x74, 0x74, 0x74 }));
    EXPECT_FALSE (wren().isSynced());
}

TEST_F (WrenSimulatorTest, UnansweredSequencesEndTheSyncReadyButNotSynced)
{
    // Silence begins at the third 0x6F request, which is the one for sequence 2: sequences 0 and 1
    // are answered, 2 is tried three times and 3 is never reached.
    sim->setBehaviourAt (0x6F, 3, SimController::Behaviour::silent);
    hub->tick();

    // The status alone is not enough: the thread must also have stopped, so that no further
    // request can arrive while the counts are taken.
    ASSERT_TRUE (tickHubUntil ([this] { return wren().getStatus() == DEVICE_READY && imp().getSyncThread() != nullptr
                                                && ! imp().getSyncThread()->isThreadRunning(); }, 40000));
    EXPECT_FALSE (wren().isSynced());

    const auto requests = receivedRequests();
    EXPECT_EQ (std::count (requests.begin(), requests.end(), 0x6F02), 3) << "three tries";
    EXPECT_EQ (std::count (requests.begin(), requests.end(), 0x6F03), 0);
    EXPECT_TRUE (pumpUntil ([] { return ScriptedPrompts::current().wasShown ("Sync Incomplete"); }));
}

TEST_F (WrenSimulatorTest, EditsReachTheControllerAndItsEchoChangesNothing)
{
    sim->setDistinctParameters (3);
    ASSERT_TRUE (connectAndSync());
    settleAll();
    // The entries are cleared after everything has settled, so what is counted below comes from
    // the four edits alone.
    sim->clearWrittenEntries();
    MidiMonitorWindow monitor;
    hub->setMidiMonitor (&monitor);

    choose (E::SustainPedal_Function, "Hold Keys");
    // Choosing the mode writes nothing itself; it makes the knob's sliders act on another slot.
    // Knob 2 has index 1 and its shifted slot is 1 + 4 = 5, hence 0x5B05 for the range edit below.
    choose (E::Program_Knob2Mode, "Shifted");
    page().getPanel().getSlider (E::Program_Knob2RangeLow)->setValue (44, juce::sendNotificationSync);
    page().getPanel().getSlider (E::channel_value)->setValue (127, juce::sendNotificationSync);

    // Two entries are expected from four edits: the mode sends none, and the channel value arrives
    // as a channel preset, which the simulator keeps apart.
    ASSERT_TRUE (pumpUntil ([this] { return sim->getWrittenEntries().size() == 2 && ! sim->getChannelPreset().empty(); }));
    settleAll(); // the controller's echo has come back and been taken

    EXPECT_EQ (sim->getWrittenEntries(), (std::vector<int> { 0x10, 0x5B05 }));
    EXPECT_EQ (sim->getParameter (0x10), 1);
    EXPECT_EQ (sim->getSlot (5)[2], 44);
    EXPECT_EQ (sim->getChannelPreset(), (std::vector<uint8_t> { 0, 1, 1, 127 }));
    EXPECT_EQ (page().getPanel().getChannelValueLabel().getText(), "Gun Shot");
    EXPECT_EQ (page().getKnobSlot (5, 2), 44);

    // The monitor names each edit.
    juce::StringArray outgoing;
    for (auto& row : monitor.getRows())
        if (row.direction == "Out")
            outgoing.add (row.description);
    EXPECT_EQ (outgoing, juce::StringArray ({ "Sustain Pedal Function", "Programmable Knob2 RangeLow", "Channel Preset value" }));
    // The monitor is a local of this test and is destroyed before the fixture's hub, so the hub
    // must let go of it first.
    hub->setMidiMonitor (nullptr);
}

TEST_F (WrenSimulatorTest, RestoreAsksResetsTheControllerAndReadsItAgain)
{
    sim->setDistinctParameters (9);
    setDistinctSlots();
    ASSERT_TRUE (connectAndSync());
    sim->clearReceived();

    // The answers are used up in order: the first click is cancelled, the second confirmed.
    ScriptedPrompts::current().okAnswers = { false, true };
    page().getPanel().getRestoreButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return prompted ("Reset"); })) << "the click asks first";
    settleTraffic(); // whatever the answer sent has arrived
    EXPECT_EQ (sim->getNumResets(), 0) << "Cancel sends nothing";

    page().getPanel().getRestoreButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return sim->getNumResets() == 1; }));

    const auto asked = [this] (int request)
    {
        const auto requests = receivedRequests();
        return std::find (requests.begin(), requests.end(), request) != requests.end();
    };
    // The page still counts as synced from the first pass, so waiting for that at once could
    // succeed before the new sync began. The received list was cleared above, so a 0x74 in it
    // belongs to the new pass.
    ASSERT_TRUE (pumpUntil ([&] { return asked (0x74); })) << "the reply started a sync";
    ASSERT_TRUE (waitUntilSynced());
    expectPageAgreesWithSimulator();
    EXPECT_EQ (sim->getParameter (0x57), 100) << "the controller's defaults";
}

TEST_F (WrenSimulatorTest, AnUpdateWritesTheStatusCheckThenEverySettingFromThePage)
{
    sim->setDistinctParameters (4);
    setDistinctSlots();
    ASSERT_TRUE (connectAndSync());
    settleAll();

    // A fresh controller: the update puts the page's setup back, the knob slots included.
    sim->setDistinctParameters (11);
    for (int slot = 0; slot < 8; ++slot)
        sim->setSlot (slot, { 0, 0, 0, 0 });
    // Taken before the update, because the comparison helper skips 0x4A and the simulator's own
    // value has just been replaced.
    const auto read4A = page().getValueToWrite (0x4A);
    sim->clearWrittenEntries();
    sim->clearReceived();

    wren().updateDevice();
    ASSERT_TRUE (pumpUntil ([this] { return wren().isUpdated() && wren().getStatus() == DEVICE_READY; }, 60000));
    settleTraffic(); // the job ends with its last write sent: the controller takes it after

    // Writes do not show up here: they carry one data byte more than the matching read, and
    // receivedRequests picks requests by command and size.
    EXPECT_EQ (receivedRequests(), (std::vector<int> { 0x74 }));
    std::vector<int> expected (WrenGuiV010000_codes.begin(), WrenGuiV010000_codes.end());
    EXPECT_EQ (sim->getWrittenEntries(), expected);
    EXPECT_EQ (sim->getParameter (0x4A), (int) read4A) << "4A goes back as it was read";
    expectPageAgreesWithSimulator();
}

// Counted in passes of the job and hub ticks, not timed: answered at once, a read pass takes the
// passes its stages need and no more; answered after 80 % of the hub's 3 s time-out, it misses nothing.
TEST_F (WrenSimulatorTest, AReadPassTakesItsCountedPassesAndLateAnswersMissNothing)
{
    const std::vector<int> lengths { 3, 0, 0, 0, 0, 0, 0, 1 };
    for (int s = 0; s < 8; ++s)
    {
        auto sequence = sim->getSequence (s);
        sequence.length = (uint8_t) lengths[(size_t) s];
        sim->setSequence (s, sequence);
    }

    SteppedSync stepped (*hub, *sim, wren(), [this]() -> WorkerJob*
                         {
                             // Looked up on every call, since no sync thread exists before the
                             // first sync.
                             auto* thread = imp().getSyncThread();
                             return thread != nullptr ? &thread->getJob() : nullptr;
                         },
                         CompactWorkerThread::defaultTickIntervalMs);
    const auto synced = [this] { return wren().getStatus() == DEVICE_READY && wren().isSynced(); };

    hub->tick();
    ASSERT_TRUE (stepped.stepUntil (synced, 2000)) << "the first sync";

    // Status: ask, take the answer. Settings: one pass each. Sequences: ask and take, eight times.
    // Steps: ask and take each step, one pass past each empty sequence, one past the last. Then finish.
    const int passes = 2 + (int) WrenGuiV010000_codes.size() + 16 + (2 * 4 + 6 + 1) + 1;

    for (const int delayMs : { 0, 2400 })
    {
        SCOPED_TRACE (delayMs);
        sim->setBehaviour (delayMs > 0 ? SimController::Behaviour::slow : SimController::Behaviour::normal);
        sim->setSlowDelay (delayMs);
        sim->clearReceived();

        const int before = stepped.getElapsedMs();
        wren().sync();
        ASSERT_TRUE (stepped.stepUntil (synced, 20000));

        // The pass count holds only for immediate answers; with the delay, the job spends further
        // passes waiting.
        if (delayMs == 0)
            EXPECT_EQ ((stepped.getElapsedMs() - before) / CompactWorkerThread::defaultTickIntervalMs, passes);

        auto expected = expectedReadPass (lengths);
        expected.erase (expected.begin()); // no product request this time
        EXPECT_EQ (receivedRequests(), expected) << "each asked once";
    }

    EXPECT_EQ (hub->getAnswerTimeouts(), 0);
}
