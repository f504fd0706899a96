/*
 * Runs simulated controllers against the socket folder backend and checks both ends: what reaches
 * the application's input and what the controller recorded or stored. A test puts a controller and
 * a backend on the same temporary folder, opens an AppPort by the path of the controller's socket,
 * then sends messages and looks at what comes back. Answers come from the controller's own server
 * thread, so arrivals are waited for with a generous timeout that costs time only on failure.
 * Silence is checked by a short wait that has to run out, which is spent in full on a passing run.
 */
#include <gtest/gtest.h>

#include "hub/DeviceManager.h"
#include "MidiCollector.h"
#include "SimDunlin.h"
#include "SimFinch.h"
#include "SimGenericController.h"
#include "SimModels.h"
#include "midi/SocketFolderMidiBackend.h"
#include "TestHelpers.h"

#include <cstdlib>
#include <thread>
#include <optional>

namespace
{
using Bytes = std::vector<uint8_t>;

// The Dunlin's answer repeats what stands before the closing F7, adds six version bytes and closes
// again: 8 bytes out bring 14 back.
const Bytes productRequest { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 0xf7 };

juce::MidiMessage messageOf (const Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

/** The application's side of one port: its input (started) and output. */
struct AppPort
{
    // The input gets the collector's address while it is being opened and delivers nothing until
    // started. A port that did not open stays null, which isOpen() reports.
    AppPort (SocketFolderMidiBackend& backend, const juce::String& identifier)
        : input (backend.openInput (identifier, &collector)),
          output (backend.openOutput (identifier))
    {
        if (input != nullptr)
            input->start();
    }

    bool isOpen() const { return input != nullptr && output != nullptr; }
    // Only valid once isOpen() has returned true, since the output is used without a null check.
    void send (const Bytes& bytes) { output->sendMessageNow (messageOf (bytes)); }

    // Declared before the ports so that it exists when the input is opened on it and is destroyed
    // after both of them.
    MidiCollector collector;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};

juce::String identifierOf (const SimController& sim)
{
    return sim.getSocketFile().getFullPathName();
}

// The folder comes first among the members because the other two are built on its path; it is also
// destroyed last, after the Dunlin has taken its socket away. The Dunlin is already plugged in
// when a test body starts.
class SimDunlinTest : public ::testing::Test
{
protected:
    TempFolder folder;
    SimDunlin dunlin { folder.get() };
    SocketFolderMidiBackend backend { folder.get() };
};
} // namespace

TEST_F (SimDunlinTest, AppearsAsItsPortAndAnswersTheProductRequestThroughTheBackend)
{
    const auto ports = backend.getAvailableInputs();
    ASSERT_EQ (ports.size(), 1);
    EXPECT_EQ (ports[0].name, "Harlun Dunlin");

    // Six settings with distinct values show the order in the answer, bootloader before firmware,
    // and 10 and 127 show that each number travels as one raw byte.
    dunlin.setBootloaderVersion ({ 2, 3, 4 });
    dunlin.setFirmwareVersion ({ 1, 10, 127 });

    AppPort app (backend, ports[0].identifier);
    ASSERT_TRUE (app.isOpen());
    app.send (productRequest);

    ASSERT_TRUE (app.collector.waitFor (1, 5000));
    EXPECT_EQ (app.collector.getBytes()[0], (Bytes { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 2, 3, 4, 1, 10, 127, 0xf7 }));
    EXPECT_EQ (app.collector.getNonNullSources(), 0);

    // No wait is needed here: a message is recorded before it is handled, so the answer seen above
    // proves that the request is in the list.
    ASSERT_EQ (dunlin.getNumReceived(), 1);
    EXPECT_EQ (bytesOf (dunlin.getReceived()[0]), productRequest);
}

TEST_F (SimDunlinTest, BehaviourDecidesHowTheAnswerGoesOut)
{
    const Bytes normalAnswer { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 1, 0, 0, 1, 0, 0, 0xf7 };
    // Wrong answers lose the last byte before F7, giving 13 bytes instead of 14. The refusing case
    // expects the same bytes, as a refusal falls back to the wrong answer by default.
    const Bytes shortAnswer { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 1, 0, 0, 1, 0, 0xf7 };

    struct Case
    {
        SimController::Behaviour behaviour;
        // For the slow case this is 150 ms against a delay of 300 ms, so the check ends well
        // before the answer is due.
        int notBeforeMs;          // no answer may arrive before this
        std::optional<Bytes> answer;
    };

    const Case cases[] {
        { SimController::Behaviour::normal, 0, normalAnswer },
        { SimController::Behaviour::silent, 300, std::nullopt },
        { SimController::Behaviour::slow, 150, normalAnswer },
        { SimController::Behaviour::wrong, 0, shortAnswer },
        { SimController::Behaviour::refusing, 0, shortAnswer },
    };

    dunlin.setSlowDelay (300);
    AppPort app (backend, identifierOf (dunlin));
    ASSERT_TRUE (app.isOpen());

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.behaviour);
        dunlin.setBehaviour (c.behaviour);
        // One connection serves all the cases, so each counts from what is already there; the
        // silent case adds a received request but no answer.
        const auto before = app.collector.size();
        const auto receivedBefore = dunlin.getNumReceived();

        app.send (productRequest);
        ASSERT_TRUE (dunlin.waitForReceived (receivedBefore + 1, 5000)); // heard in every behaviour

        if (c.notBeforeMs > 0)
        {
            EXPECT_FALSE (app.collector.waitFor (before + 1, c.notBeforeMs));
        }

        if (c.answer)
        {
            ASSERT_TRUE (app.collector.waitFor (before + 1, 5000));
            EXPECT_EQ (app.collector.getBytes().back(), *c.answer);
        }
    }
}

TEST_F (SimDunlinTest, IgnoresWhatIsNotTheProductRequest)
{
    AppPort app (backend, identifierOf (dunlin));
    ASSERT_TRUE (app.isOpen());

    const std::vector<Bytes> others {
        { 0x90, 0x3c, 0x7f },
        { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0x00, 0x01, 0xf7 }, // write form of the command
        { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x49, 0x00, 0xf7 },       // another model
        { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x48, 0xf7 },             // header only
        { 0xf0, 0x7e, 0xf7 },
    };

    for (const auto& bytes : others)
        app.send (bytes);

    // Messages on one connection are handled in order, so this request closes the series: an
    // answer to any earlier message would make a second one in the collector.
    app.send (productRequest);
    ASSERT_TRUE (dunlin.waitForReceived ((int) others.size() + 1, 5000));
    ASSERT_TRUE (app.collector.waitFor (1, 5000));
    EXPECT_FALSE (app.collector.waitFor (2, 200));
}

TEST_F (SimDunlinTest, UnplugInTheMiddleOfAnExchangeAndReplug)
{
    dunlin.setBehaviour (SimController::Behaviour::slow);
    dunlin.setSlowDelay (200);

    {
        AppPort app (backend, identifierOf (dunlin));
        ASSERT_TRUE (app.isOpen());
        app.send (productRequest);
        // Makes sure the request has reached the controller before the unplug, so that an exchange
        // really is under way.
        ASSERT_TRUE (dunlin.waitForReceived (1, 60000));

        dunlin.unplug(); // before the slow answer is due
        EXPECT_FALSE (dunlin.getSocketFile().exists());
        EXPECT_TRUE (backend.getAvailableInputs().isEmpty());
        EXPECT_EQ (dunlin.getNumConnections(), 0);

        // Waits twice the slow delay of 200 ms, so a reply that outlived the unplug would still be
        // caught.
        EXPECT_FALSE (app.collector.waitFor (1, 400)); // the answer died with the connection
        app.send (productRequest);                      // into a closed connection: quietly nothing
    }

    dunlin.setBehaviour (SimController::Behaviour::normal);
    ASSERT_TRUE (dunlin.replug());
    ASSERT_EQ (backend.getAvailableInputs().size(), 1);

    AppPort app (backend, identifierOf (dunlin));
    ASSERT_TRUE (app.isOpen());
    app.send (productRequest);
    EXPECT_TRUE (app.collector.waitFor (1, 5000));
    // The count runs from construction and is not reset by replug(): one connection before the
    // unplug and one after.
    EXPECT_EQ (dunlin.getNumAccepted(), 2);
}

TEST (SimControllerTest, UnplugFromWithinItsOwnHandler)
{
    struct UnplugsOnMessage : public SimController
    {
        explicit UnplugsOnMessage (const juce::File& f) : SimController (f, "Quitter") { replug(); }
        // Unplugs again even if the handler has already done so, which makes a repeated unplug()
        // part of what is tested.
        ~UnplugsOnMessage() override { unplug(); }
        void handleMessage (const juce::MidiMessage&) override { unplug(); }
    };

    TempFolder folder;
    SocketFolderMidiBackend backend (folder.get());
    UnplugsOnMessage sim (folder.get());

    {
        AppPort app (backend, identifierOf (sim));
        ASSERT_TRUE (app.isOpen());
        app.send ({ 0x90, 0x3c, 0x7f });
        ASSERT_TRUE (sim.waitForReceived (1, 60000));
        // The message counts as received before the handler runs, so the wait above does not show
        // that the unplug has happened; this one waits for its effect.
        ASSERT_TRUE (sim.waitForConnections (0, 5000));
        EXPECT_FALSE (sim.isPlugged());
        EXPECT_FALSE (sim.getSocketFile().exists());
    }

    // The unplug ran on the server thread, which cannot join itself, so this also checks that
    // serving can start afresh from outside.
    ASSERT_TRUE (sim.replug());
    AppPort app (backend, identifierOf (sim));
    EXPECT_TRUE (app.isOpen());
}

TEST (SimControllerTest, UsbEntryFollowsThePlug)
{
    TempFolder folder;
    TempFolder usb;
    // The lookup in DeviceManager reads the fake entries through this variable. It belongs to the
    // whole process, hence the unset at the end.
    setenv ("SOLVANE_USB_ROOT", usb.get().getFullPathName().toRawUTF8(), 1);

    const auto& marten = getSimModels()[(size_t) getSimModelIndex ("marten")];
    SimGenericController sim (folder.get(), marten.portName, marten.usbProductId);
    // The controller is already plugged in, so the entry has to appear at once, without a replug.
    sim.setUsbRoot (usb.get());

    const auto entry = sim.getUsbEntry();
    ASSERT_TRUE (entry.isDirectory());
    // The file holds the id as lower-case hex with a newline, as sysfs writes it; the lookup below
    // returns it without the newline.
    EXPECT_EQ (entry.getChildFile ("idProduct").loadFileAsString(), juce::String ("128f\n"));
    EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "128f");

    sim.unplug();
    EXPECT_FALSE (entry.exists());
    EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "");

    ASSERT_TRUE (sim.replug());
    EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "128f");

    unsetenv ("SOLVANE_USB_ROOT");
}

TEST (SimControllerTest, GenericControllerEchoesOrStaysSilent)
{
    TempFolder folder;
    SocketFolderMidiBackend backend (folder.get());
    SimGenericController sim (folder.get(), "VESTRA HERON", 0x12db, SimGenericController::Mode::echo);

    AppPort app (backend, identifierOf (sim));
    ASSERT_TRUE (app.isOpen());

    const Bytes sysEx { 0xf0, 0x01, 0x02, 0xf7 };
    app.send (sysEx);
    ASSERT_TRUE (app.collector.waitFor (1, 5000));
    EXPECT_EQ (app.collector.getBytes()[0], sysEx);

    // Switched only after the echo has arrived, so the first message is sure to have been handled
    // in echo mode.
    sim.setMode (SimGenericController::Mode::silent);
    app.send (sysEx);
    ASSERT_TRUE (sim.waitForReceived (2, 60000));
    EXPECT_FALSE (app.collector.waitFor (2, 200));
}

TEST (SimControllerTest, AnotherLiveServerKeepsItsSocket)
{
    TempFolder folder;
    SimGenericController first (folder.get(), "Twin");
    SimGenericController second (folder.get(), "Twin");

    EXPECT_TRUE (first.isPlugged());
    EXPECT_FALSE (second.isPlugged());
    // Both controllers share one socket path. The second never claimed it, so its unplug must
    // leave the first one's file alone.
    second.unplug();
    EXPECT_TRUE (first.getSocketFile().exists());
}

//==============================================================================
TEST (SimFinchTest, SettingsAndFavouritesTravelInTheFinchsForms)
{
    TempFolder folder;
    SimFinch finch (folder.get());
    SocketFolderMidiBackend backend (folder.get());
    AppPort app (backend, identifierOf (finch));
    ASSERT_TRUE (app.isOpen());

    const Bytes head { 0xf0, 0x00, 0x6a, 0x3c, 0x7f, 0x46 };
    const auto message = [&] (std::initializer_list<uint8_t> rest)
    {
        auto bytes = head;
        bytes.insert (bytes.end(), rest);
        bytes.push_back (0xf7);
        return bytes;
    };

    // The tempo is answered in the three-byte form from 128 on; writes are taken in both forms.
    app.send (message ({ 0x16 }));
    ASSERT_TRUE (app.collector.waitFor (1, 5000));
    EXPECT_EQ (app.collector.getBytes()[0], message ({ 0x16, 0x78 })) << "120 in one byte";

    // The value is 0x012c, that is 1 * 256 + 44 = 300, too large for the one-byte form.
    app.send (message ({ 0x16, 0x00, 0x01, 0x2c }));
    app.send (message ({ 0x16 }));
    ASSERT_TRUE (app.collector.waitFor (2, 5000));
    EXPECT_EQ (app.collector.getBytes()[1], message ({ 0x16, 0x00, 0x01, 0x2c }));
    EXPECT_EQ (finch.getSetting (0x16), 300);

    app.send (message ({ 0x16, 0x05 })); // below the tempo's range: kept out
    app.send (message ({ 0x24, 0x05 }));
    ASSERT_TRUE (finch.waitForReceived (5, 60000));
    // A message is counted as received just before it is applied.
    const auto until = juce::Time::getMillisecondCounter() + 5000;
    // Writes get no answer to wait for, so the setting is polled. The tempo write was sent first,
    // so once 0x24 holds 5 the tempo has been dealt with too.
    while (finch.getSetting (0x24) != 5 && juce::Time::getMillisecondCounter() < until)
        std::this_thread::yield();
    EXPECT_EQ (finch.getSetting (0x16), 300);
    EXPECT_EQ (finch.getSetting (0x24), 5);

    // Pad identifiers address the selected favourite.
    app.send (message ({ 0x7f, 0x5f, 0x03 }));
    // With a value after the identifier this writes to favourite 3, selected just before; the next
    // message, without a value, reads it back.
    app.send (message ({ 0x7f, 0x12, 0x40 }));
    app.send (message ({ 0x7f, 0x12 }));
    ASSERT_TRUE (app.collector.waitFor (3, 5000));
    EXPECT_EQ (app.collector.getBytes()[2], message ({ 0x7f, 0x12, 0x40 }));
    EXPECT_EQ (finch.getSelectedFavourite(), 3);
    EXPECT_EQ (finch.getFavouriteValue (3, 0x12), 0x40);
    // Favourite 0 is unchanged, so the write went to the selected favourite alone.
    EXPECT_EQ (finch.getFavouriteValue (0, 0x12), 0);

    // The log keeps writes as they came, so the tempo of 5 is listed although the setting stayed
    // at 300.
    EXPECT_EQ (finch.getSettingWrites(), (std::vector<std::pair<uint8_t, uint16_t>> { { 0x16, 300 }, { 0x16, 5 }, { 0x24, 5 } }));
    // Selecting a favourite is logged as a write as well, while the read of 0x12 leaves no trace.
    EXPECT_EQ (finch.getFavouriteWrites(), (std::vector<std::pair<uint8_t, uint8_t>> { { 0x5f, 3 }, { 0x12, 0x40 } }));
}
