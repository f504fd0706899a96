#include "HubFixture.h"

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
