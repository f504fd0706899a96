#include "HubFixture.h"
#include "BootloaderWriteGuard.h"
#include "hub/DeviceTable.h"
#include "hub/HubEnvironment.h"

#include <atomic>
#include <thread>

namespace
{
juce::MidiMessage sysex (std::initializer_list<juce::uint8> body)
{
    std::vector<juce::uint8> b (body);
    return juce::MidiMessage::createSysExMessage (b.data(), (int) b.size());
}
} // namespace

TEST_F (HubFixture, BurstIsOneBatchInOrderWithoutClockAndSensing)
{
    connectReadyDunlin();
    const auto rowsBefore = monitor.getRows().size();

    const juce::MidiMessage burst[] = {
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127),
        juce::MidiMessage::midiClock(),
        sysex ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0x05 }),
        juce::MidiMessage (0xfe),
        juce::MidiMessage::controllerEvent (2, 7, 100),
    };

    // From another thread, as the MIDI input thread delivers.
    std::thread reader ([&] {
        for (auto& m : burst)
            ports->deliver (dunlinPort, m);
    });
    reader.join();
    flushInput();

    ASSERT_EQ (monitor.getRows().size(), rowsBefore + 1);
    const auto& row = monitor.getRows().back();
    EXPECT_EQ (row.direction, "In");
    EXPECT_EQ (row.description, "90 3c 7f b1 07 64 ");
    EXPECT_EQ (row.data, burst[0].getDescription() + " " + burst[2].getDescription() + " " + burst[4].getDescription() + " ");
    EXPECT_TRUE (hub->getPanel().isInArrowOn());

    // The device got exactly the three messages, in order.
    const auto& handed = probe().handed;
    ASSERT_EQ (handed.size(), 4u); // the product reply, then the burst
    for (auto [got, sent] : { std::pair { 1, 0 }, { 2, 2 }, { 3, 4 } })
        EXPECT_EQ (handed[(size_t) got].getDescription(), burst[sent].getDescription());

    auto fileLines = fileLog.getLines().joinIntoString ("\n");
    EXPECT_FALSE (fileLines.contains ("Clock"));

    // The next tick switches the arrows off.
    hub->tick();
    EXPECT_FALSE (hub->getPanel().isInArrowOn());
}

TEST_F (HubFixture, SysExOnlyBatchHasNoHexBytes)
{
    connectReadyDunlin();
    ports->deliver (dunlinPort, sysex ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0x05 }));
    flushInput();
    EXPECT_EQ (monitor.getRows().back().description, "");
}

TEST_F (HubFixture, SendsGoToOpenOutputsWithMonitorRows)
{
    hub->sendToMidiOutputs (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1), "nobody");
    EXPECT_TRUE (monitor.getRows().empty()); // no controller: skipped silently

    connectReadyDunlin();
    const auto sentBefore = ports->sentTo (dunlinPort).size();
    const auto message = juce::MidiMessage::controllerEvent (1, 10, 20);
    hub->sendToMidiOutputs (message, "Test Label");

    ASSERT_EQ (ports->sentTo (dunlinPort).size(), sentBefore + 1);
    EXPECT_EQ (countSent (dunlinPort, message), 1);
    const auto& row = monitor.getRows().back();
    EXPECT_EQ (row.direction, "Out");
    EXPECT_EQ (row.data, message.getDescription());
    EXPECT_EQ (row.description, "Test Label");
    EXPECT_TRUE (hub->getPanel().isOutArrowOn());
}

TEST_F (HubFixture, ClosedOutputIsSkipped)
{
    connectReadyDunlin();
    hub->closeMidiPorts (false, 0);
    const auto rows = monitor.getRows().size();
    hub->sendToMidiOutputs (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1), "x");
    EXPECT_EQ (monitor.getRows().size(), rows);
}

TEST_F (HubFixture, OpeningAnOpenPortKeepsIt)
{
    connectReadyDunlin();
    EXPECT_FALSE (hub->openMidiPorts (true, 0));
    EXPECT_FALSE (hub->openMidiPorts (false, 0));
    EXPECT_FALSE (hub->openMidiPorts (true, 5));
    EXPECT_EQ (ports->findPort (dunlinPort)->opens, 1);
    EXPECT_TRUE (ports->deliver (dunlinPort, juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1)));
}

TEST_F (HubFixture, MessagesWithoutSelectionAreLoggedButGoNowhere)
{
    connectReadyDunlin();
    // Drop the selection but keep the port open through another reference.
    MidiDeviceListEntry::Ptr keepOpen = hub->getCurrentDevice()->inputs[0];
    ports->removePort ("nothing");
    hub->disconnectedDevice (dunlinIndex);
    ASSERT_EQ (hub->getCurrentDevice(), nullptr);
    ASSERT_TRUE (ports->deliver (dunlinPort, juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1)));
    flushInput();
    EXPECT_EQ (monitor.getRows().back().direction, "In");
    keepOpen = nullptr;
}

// The file log may be swapped, or taken away, while the input thread writes to it (a test's traffic counter takes
// it over and lets it go, the application sets its own once the hub is up): no line goes to a log no longer there,
// and a line never reaches both.
TEST_F (HubFixture, TheFileLogCanBeSwappedWhileTheInputThreadWritesToIt)
{
    connectReadyDunlin();
    std::atomic<int> first { 0 }, second { 0 };
    const auto counter = [] (std::atomic<int>& lines)
    {
        return std::function<void (const juce::String&)> ([&lines] (const juce::String& line) { lines += line.startsWith ("In : ") ? 1 : 0; });
    };

    constexpr int messages = 2000;
    std::atomic<bool> done { false };
    std::thread reader ([&]
    {
        for (int i = 0; i < messages; ++i)
            ports->deliver (dunlinPort, juce::MidiMessage::controllerEvent (1, 7, i % 128));
        done = true;
    });

    for (int swaps = 0; ! done || swaps < 3; ++swaps)
        hub->setFileLog (swaps % 3 == 0 ? counter (first) : swaps % 3 == 1 ? counter (second) : nullptr);
    reader.join();
    flushInput();
    EXPECT_LE (first + second, messages);

    hub->setFileLog (counter (first));
    first = second = 0;
    ports->deliver (dunlinPort, juce::MidiMessage::controllerEvent (1, 7, 1));
    flushInput();
    EXPECT_EQ (first.load(), 1);
    EXPECT_EQ (second.load(), 0);
    hub->setFileLog ({});
}

namespace
{
/** A probe in the Petrel's place of the table: its own name and port, the Dunlin probe's answers. */
class PetrelProbe : public ProbeDevice
{
public:
    using ProbeDevice::ProbeDevice;
    juce::String getName() override { return "Petrel"; }
    juce::String getFamilyName() override { return "Petrel"; }
    juce::String getMidiInPortPrefix() override { return "Harlun Petrel"; }
    juce::String getMidiOutPortPrefix() override { return "Harlun Petrel"; }
};

/** Two controllers, a Dunlin and a Petrel, whose probes are each built with an environment of their own, bound to
    them as the hub builds its models: what one sends, reports or counts is its own controller's. */
class HubTwoControllersTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        auto backend = std::make_unique<FakeMidiBackend>();
        ports = backend.get();
        hub = std::make_unique<SolvaneComponent> (std::move (backend), &updates, false, [this] (Solvane::AppEnvironment* env)
        {
            auto& hubEnvironment = dynamic_cast<HubEnvironment&> (*env);
            auto devices = Solvane::DeviceTable::create (env);
            auto& dunlinEnvironment = hubEnvironment.makeDeviceEnvironment();
            auto& petrelEnvironment = hubEnvironment.makeDeviceEnvironment();
            devices[dunlinIndex] = std::make_unique<ProbeDevice> (&dunlinEnvironment);
            devices[petrelIndex] = std::make_unique<PetrelProbe> (&petrelEnvironment);
            dunlinEnvironment.bind (*devices[dunlinIndex]);
            petrelEnvironment.bind (*devices[petrelIndex]);
            dunlinOwn = &dunlinEnvironment;
            petrelOwn = &petrelEnvironment;
            return devices;
        });
        hub->setSize (800, 600);
        hub->setMidiMonitor (&monitor);
        hub->setFileLog ([this] (const juce::String& line) { fileLog.logMessage (line); });

        ports->addPort (dunlinPort);
        ports->addPort (petrelPort);
        hub->tick();
        ASSERT_EQ (hub->getConnectedDevices().size(), 2);
        ASSERT_EQ (hub->getCurrentDevice(), nullptr) << "two found: the person chooses";
    }

    /** The person chooses the controller: it is selected and asked its version. */
    void choose (const juce::String& name)
    {
        hub->editDevice (name);
        hub->tick();
        ASSERT_NE (hub->getCurrentDevice(), nullptr);
        ASSERT_EQ (hub->getCurrentDevice()->device->getName(), name);
        ASSERT_EQ (hub->getCurrentDevice()->device->getStatus(), Solvane::WAITING_FIRMWARE_VERSION);
    }

    /** Chosen and answered, as the person leaves it when choosing the other: its ports stay open. */
    void chooseAndAnswer (const juce::String& name, const juce::String& port)
    {
        choose (name);
        ASSERT_TRUE (ports->deliver (port, productReply (1, 0, 0, 1, 2, 3)));
        flushInput();
        ASSERT_EQ (hub->getCurrentDevice()->device->getStatus(), Solvane::DEVICE_READY);
    }

    PetrelProbe& petrel() { return dynamic_cast<PetrelProbe&> (device (petrelIndex)); }

    static std::vector<int> notes (const std::vector<juce::MidiMessage>& handed)
    {
        std::vector<int> numbers;
        for (auto& m : handed)
            if (m.isNoteOn())
                numbers.push_back (m.getNoteNumber());
        return numbers;
    }

    HubEnvironment::OfDevice* dunlinOwn = nullptr;
    HubEnvironment::OfDevice* petrelOwn = nullptr;
    static constexpr int petrelIndex = 2;
    static inline const juce::String petrelPort { "Harlun Petrel" };
};
} // namespace

// The Petrel read, then the Dunlin chosen: what comes in on each port goes to that port's controller, not to the
// selected one; and what the Petrel sent before it was unplugged reaches it before its device is reset (its last
// answer may end a job: the acknowledgement of an upload's end), and nothing reaches it after, nor the selected one.
TEST_F (HubTwoControllersTest, WhatComesInOnAPortGoesToItsOwnControllerWhicheverIsSelected)
{
    chooseAndAnswer ("Petrel", petrelPort);
    chooseAndAnswer ("Dunlin", dunlinPort);
    probe().handed.clear();
    petrel().handed.clear();

    // As the MIDI input threads deliver.
    std::thread reader ([this]
    {
        ports->deliver (petrelPort, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
        ports->deliver (dunlinPort, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100));
        ports->deliver (petrelPort, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100));
    });
    reader.join();
    flushInput();
    EXPECT_EQ (notes (petrel().handed), (std::vector<int> { 60, 62 })) << "the Petrel's answers to the Petrel";
    EXPECT_EQ (notes (probe().handed), (std::vector<int> { 61 })) << "the Dunlin's to the Dunlin alone";

    // Come in before the poll that sees the Petrel go: heard by the Petrel as that poll judges its going.
    probe().handed.clear();
    petrel().handed.clear();
    ASSERT_TRUE (ports->deliver (petrelPort, juce::MidiMessage::noteOn (1, 63, (juce::uint8) 100)));
    ports->removePort (petrelPort);
    hub->tick();
    ASSERT_EQ (hub->getConnectedDevices().size(), 1);
    ASSERT_EQ (petrel().getStatus(), Solvane::DEVICE_INIT);
    EXPECT_EQ (notes (petrel().handed), (std::vector<int> { 63 })) << "what the Petrel sent before it went, heard before its reset";
    petrel().handed.clear();
    flushInput();
    EXPECT_TRUE (petrel().handed.empty()) << "a controller gone gets nothing after its reset";
    EXPECT_TRUE (probe().handed.empty()) << "nor does the selected one";
    EXPECT_EQ (hub->getCurrentDevice()->device, &device (dunlinIndex));
}

// The Petrel asked its version, then the Dunlin chosen before the Petrel answered: the Petrel's late answer is not the
// Dunlin's, which waits for its own and shows its own version.
TEST_F (HubTwoControllersTest, AnotherControllersLateVersionAnswerIsNotTakenForTheSelectedOnes)
{
    choose ("Petrel");
    choose ("Dunlin");

    ASSERT_TRUE (ports->deliver (petrelPort, productReply (1, 0, 0, 2, 0, 0)));
    flushInput();
    EXPECT_EQ (device (dunlinIndex).getStatus(), Solvane::WAITING_FIRMWARE_VERSION);
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, -1);
    EXPECT_EQ (hub->getShownPage(), nullptr);
    EXPECT_EQ (hub->getNoDevicePage().getTitle(), "Waiting for the Dunlin.");
    EXPECT_EQ (probe().syncs, 0) << "nothing read on another's answer";

    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();
    EXPECT_EQ (device (dunlinIndex).getStatus(), Solvane::DEVICE_READY);
    EXPECT_EQ (hub->getCurrentDevice()->firmwareVersion, Solvane::packVersion (1, 2, 3));
    EXPECT_EQ (probe().syncs, 1);
}

// What went out to the Petrel is no write to the Dunlin: a job on the Dunlin whose status check then finds it in its
// bootloader says nothing was written to it, whatever the Petrel got meanwhile.
TEST_F (HubTwoControllersTest, EachControllersWritesAreCountedForItAlone)
{
    chooseAndAnswer ("Petrel", petrelPort);
    chooseAndAnswer ("Dunlin", dunlinPort);
    ASSERT_TRUE (dunlinOwn != nullptr && petrelOwn != nullptr);

    const int dunlinBefore = dunlinOwn->countWritesSent();
    const int petrelBefore = petrelOwn->countWritesSent();
    const auto petrelSentBefore = ports->sentTo (petrelPort).size();
    petrelOwn->sendToMidiOutputs (juce::MidiMessage::controllerEvent (1, 10, 20), "Petrel write");
    petrelOwn->sendToMidiOutputs (juce::MidiMessage::controllerEvent (1, 11, 21), "Petrel write");
    ASSERT_EQ (ports->sentTo (petrelPort).size(), petrelSentBefore + 2) << "the Petrel's writes went out";
    EXPECT_EQ (petrelOwn->countWritesSent(), petrelBefore + 2);
    EXPECT_EQ (dunlinOwn->countWritesSent(), dunlinBefore);

    ScriptedPrompts::current().reset();
    Solvane::BootloaderWriteGuard::report (device (dunlinIndex), dunlinOwn, "Load Project", dunlinBefore);
    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    EXPECT_TRUE (ScriptedPrompts::current().shown.front().message.contains ("so nothing was written to it"))
        << ScriptedPrompts::current().shown.front().message;

    dunlinOwn->sendToMidiOutputs (juce::MidiMessage::controllerEvent (1, 12, 22), "Dunlin write");
    EXPECT_EQ (dunlinOwn->countWritesSent(), dunlinBefore + 1);
    EXPECT_EQ (petrelOwn->countWritesSent(), petrelBefore + 2);
}
