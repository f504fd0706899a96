/*
 * Drives a simulated controller through socket-based MIDI ports and checks both its answers and
 * the state it reports. A test opens an AppPort on the simulator's socket file, sends SysEx built
 * by beluga(), then reads the collected answer or the simulator's getters. Simulator and backend
 * find each other through one temporary folder. Messages that bring no answer give nothing to wait
 * on, so a test follows them with one that is answered, or calls waitForReceived, before it reads
 * state.
 */
#include "MidiCollector.h"
#include "SimBeluga.h"
#include "TestHelpers.h"
#include "midi/SocketFolderMidiBackend.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<uint8_t>;

/** F0, the Beluga header, the bytes given, F7. */
Bytes beluga (std::initializer_list<int> afterHeader)
{
    // Eight bytes precede the payload, so its first value, the command, lands at index 8 and the
    // arguments start at 9. beluga ({ 0x1D, 0x01 }) is 8 + 2 + 1 = 11 bytes long.
    Bytes bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };
    for (auto b : afterHeader)
        bytes.push_back ((uint8_t) b);
    bytes.push_back (0xF7);
    return bytes;
}

/** The application's side of one port. */
struct AppPort
{
    AppPort (SocketFolderMidiBackend& backend, const juce::String& identifier)
        : input (backend.openInput (identifier, &collector)), output (backend.openOutput (identifier))
    {
        if (input != nullptr)
            input->start();
    }

    // Must hold before send() or ask() is called, because send() dereferences output directly.
    bool isOpen() const { return input != nullptr && output != nullptr; }
    void send (const Bytes& bytes) { output->sendMessageNow (juce::MidiMessage (bytes.data(), (int) bytes.size())); }

    /** Sends and waits for the one answer it brings; empty when none comes. */
    Bytes ask (const Bytes& bytes)
    {
        // The count is taken before sending because the answer may arrive before the wait starts.
        // With 3 messages collected, this waits for a fourth and returns element 3.
        const auto before = collector.size();
        send (bytes);
        if (! collector.waitFor (before + 1, 10000))
            return {};
        return collector.getBytes()[before];
    }

    // Declared before the input, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the collector outlives the port that fills it.
    MidiCollector collector;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};

class SimBelugaTest : public ::testing::Test
{
protected:
    // Declared first so that the directory outlives the simulator and the backend, which both use
    // its path.
    TempFolder folder;
    SimBeluga sim { folder.get() };
    SocketFolderMidiBackend backend { folder.get() };
};
} // namespace

TEST_F (SimBelugaTest, ShowsItselfAndAnswersTheProductRequest)
{
    const auto ports = backend.getAvailableInputs();
    ASSERT_EQ (ports.size(), 1);
    EXPECT_EQ (ports[0].name, "BELUGA");
    EXPECT_EQ (sim.getUsbProductId(), 0x12E0);

    AppPort app (backend, sim.getSocketFile().getFullPathName());
    ASSERT_TRUE (app.isOpen());
    EXPECT_EQ (app.ask (beluga ({ 0x00 })), beluga ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }));
}

TEST_F (SimBelugaTest, KeepsWhatASlotIsGivenAndStoresItOnCommit)
{
    AppPort app (backend, sim.getSocketFile().getFullPathName());
    ASSERT_TRUE (app.isOpen());

    // Each write is paired with the command its answer must carry. In the last four, the slot
    // comes first and the pad second: 0x16, 0x01, 0x05, 0x00, 0x7F, 0x00 gives pad 5 of slot 1 the
    // onColour 00 7F 00.
    const std::pair<Bytes, int> writes[] {
        { beluga ({ 0x17, 0x01 }), 0x17 },
        { beluga ({ 0x1A, 0x01, 9, 8, 7, 6, 5, 4, 3, 2, 0x02, 0x00 }), 0x1A },
        { beluga ({ 0x16, 0x01, 0x05, 0x00, 0x7F, 0x00 }), 0x16 },
        { beluga ({ 0x12, 0x01, 0x05, 0x19, 0x19, 0x19 }), 0x12 },
        { beluga ({ 0x13, 0x01, 0x05, 0x0F, 0x03, 0x07, 0x00 }), 0x13 },
        { beluga ({ 0x11, 0x01, 0x06, 0x04, 0x05, 0x11 }), 0x11 },
    };

    for (const auto& [message, command] : writes)
    {
        const auto answer = app.ask (message);
        // Raw bytes: F0 first, so the command is at 8.
        ASSERT_GE (answer.size(), 10u);
        EXPECT_EQ (answer[8], command);
        EXPECT_GE (answer[8], 0x10);
        EXPECT_LE (answer[8], 0x20);
    }

    // The answered writes have not reached the stored slot yet; the 1D for slot 1 below is what
    // makes them visible through getStoredSlot.
    EXPECT_EQ (sim.getNumCommits (1), 0);
    EXPECT_EQ (sim.getStoredSlot (1).pads[5], SimBeluga::Pad {}) << "nothing stored before 1D";

    EXPECT_EQ (app.ask (beluga ({ 0x1D, 0x01 })), beluga ({ 0x1D, 0x01 }));
    const auto slot = sim.getStoredSlot (1);
    EXPECT_EQ (sim.getNumCommits (1), 1);
    EXPECT_EQ (slot.flags, 2);
    EXPECT_EQ (slot.field, (Bytes { 9, 8, 7, 6, 5, 4, 3, 2 }));
    EXPECT_EQ (slot.pads[5].onColour, (std::array<uint8_t, 3> { 0x00, 0x7F, 0x00 }));
    EXPECT_EQ (slot.pads[5].colour, (std::array<uint8_t, 3> { 0x19, 0x19, 0x19 }));
    EXPECT_EQ (slot.pads[5].function, (Bytes { 0x0F, 0x03, 0x07, 0x00 }));
    EXPECT_EQ (slot.pads[6].note, (Bytes { 0x04, 0x05, 0x11 }));
    EXPECT_EQ (sim.getStoredSlot (0).pads[5], SimBeluga::Pad {}) << "the other slot is untouched";
}

TEST_F (SimBelugaTest, KeepsEightyLedsAndAnswersTheProgramSave)
{
    AppPort app (backend, sim.getSocketFile().getFullPathName());
    ASSERT_TRUE (app.isOpen());

    app.send (beluga ({ 0x66, 0x01 }));
    app.send (beluga ({ 0x6C, 0x05 }));
    app.send (beluga ({ 0x68, 0x10, 0x00 }));
    // One message mixes entries of different lengths: 03 1A 7F 40 00 sets LED 26 with three
    // values, 01 02 09 00 sets LED 2 with two, and 02 4F 05 sets LED 79 with one. Values an entry
    // does not have read back as 0.
    app.send (beluga ({ 0x70, 0x03, 0x1A, 0x7F, 0x40, 0x00, 0x01, 0x02, 0x09, 0x00, 0x02, 0x4F, 0x05 }));
    app.send (beluga ({ 0x72, 0x32 }));
    app.send (beluga ({ 0x6F, 0x05, 0x01, 0x41, 0x42 }));
    // Waiting for this answer also makes sure that the unanswered messages sent before it were
    // handled, so the state can be read below.
    EXPECT_EQ (app.ask (beluga ({ 0x73, 0x01 })), beluga ({ 0x73, 0x01 }));

    const auto leds = sim.getLeds();
    EXPECT_TRUE (sim.isInProgramMode());
    // LED 0 is named by no message, so it shows the 5 from 6C; LED 16 (0x10) was set to 0
    // afterwards by 68.
    EXPECT_EQ (leds[0], (SimBeluga::Led { 0, 5, 0, 0 }));
    EXPECT_EQ (leds[16], (SimBeluga::Led { 0, 0, 0, 0 }));
    EXPECT_EQ (leds[26], (SimBeluga::Led { 3, 0x7F, 0x40, 0x00 }));
    EXPECT_EQ (leds[2], (SimBeluga::Led { 1, 9, 0, 0 }));
    EXPECT_EQ (leds[79], (SimBeluga::Led { 2, 5, 0, 0 }));
    EXPECT_EQ (sim.getLuminance(), 50);
    EXPECT_EQ (sim.getScrollingText(), (Bytes { 0x05, 0x01, 0x41, 0x42 }));
    EXPECT_EQ (sim.getLastStoredProgramSlot(), 1);

    sim.setBehaviour (SimController::Behaviour::refusing);
    EXPECT_EQ (app.ask (beluga ({ 0x73, 0x00 })), beluga ({ 0x73, 0x00 }));
}

TEST_F (SimBelugaTest, FailsAtTheNthMessageAsArmed)
{
    AppPort app (backend, sim.getSocketFile().getFullPathName());
    ASSERT_TRUE (app.isOpen());

    sim.setBehaviourAt (0x16, 2, SimController::Behaviour::silent);
    EXPECT_FALSE (app.ask (beluga ({ 0x16, 0x00, 0x01, 0x00, 0x7F, 0x00 })).empty());
    const auto before = app.collector.size();
    app.send (beluga ({ 0x16, 0x00, 0x02, 0x00, 0x7F, 0x00 }));
    // Waiting until the simulator has read the message keeps delivery time out of the 300 ms
    // window, so silence there means that no answer was sent.
    ASSERT_TRUE (sim.waitForReceived (2, 10000));
    EXPECT_FALSE (app.collector.waitFor (before + 1, 300)) << "the second 16 goes unanswered";

    sim.setBehaviour (SimController::Behaviour::refusing);
    EXPECT_EQ (app.ask (beluga ({ 0x1D, 0x00 })), beluga ({ 0x1D, 0x00 }));
}

TEST_F (SimBelugaTest, ComesBackInItsBootloaderAndReassemblesTheFirmware)
{
    sim.setReappearsInBootloader (true, -1);
    {
        AppPort app (backend, sim.getSocketFile().getFullPathName());
        ASSERT_TRUE (app.isOpen());
        app.send (beluga ({ 0x77 }));
        ASSERT_TRUE (sim.waitForReceived (1, 10000));
    }

    // Unplugging happens some time after the 77 is received, so it is polled for up to 200 x 10
    // ms, about two seconds.
    for (int i = 0; i < 200 && sim.isPlugged(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    EXPECT_FALSE (sim.isPlugged());
    EXPECT_EQ (sim.getBootloader(), nullptr);

    sim.reappearInBootloader();
    auto* boot = sim.getBootloader();
    ASSERT_NE (boot, nullptr);
    EXPECT_EQ (boot->getPortName(), "BELUGABoot");
    EXPECT_EQ (boot->getUsbProductId(), 0x12E1);

    AppPort app (backend, boot->getSocketFile().getFullPathName());
    ASSERT_TRUE (app.isOpen());
    // 0xFF, 0x01 packed: top bits 01, then 7F 01.
    EXPECT_EQ (app.ask (beluga ({ 0x01, 0x01, 0x7F, 0x01 })), beluga ({ 0x01, 0x01 }));
    EXPECT_EQ (app.ask (beluga ({ 0x03 })), beluga ({ 0x03, 0x01 }));
    // Bit 0 of the leading 01 is the top bit of the first data byte: 7F becomes FF, and 01 stays
    // 01. SysEx data bytes cannot exceed 7F, hence the packing.
    EXPECT_EQ (boot->getFirmwareFile(), (Bytes { 0xFF, 0x01 }));
}
