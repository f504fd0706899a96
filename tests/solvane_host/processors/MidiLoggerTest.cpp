// The MIDI logger: what the audio thread logs reaches the table on the next tick, newest first.
#include "OfflineRender.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"
#include "processors/MidiLoggerPluginDemoProcessorEditor.h"

#include <gtest/gtest.h>

using namespace Solvane::Host;
using LoggerEditor = MidiLoggerPluginDemoProcessor::Editor;

namespace
{
// Runs one block of 64 samples through the processor and checks what holds for any messages: audio
// silenced, event count unchanged. The messages are left in the queue until something drains it.
void play (MidiLoggerPluginDemoProcessor& logger, const std::vector<juce::MidiMessage>& messages, int channels = 2)
{
    juce::AudioBuffer<float> audio (channels, 64);
    // Filled with a non-zero level, so that silence afterwards shows the processor cleared the
    // buffer.
    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 0.7f, 64);

    juce::MidiBuffer midi;
    int position = 0;
    // Successive messages sit one sample apart, at 0, 1, 2 and so on; the remainder keeps each
    // inside the 64-sample block.
    for (const auto& message : messages)
        midi.addEvent (message, position++ % 64);

    // A copy is needed because processBlock may change the buffer it is given.
    const auto before = midi;
    logger.processBlock (audio, midi);

    EXPECT_EQ (audio.getMagnitude (0, 64), 0.0f) << "the audio comes out silent";
    EXPECT_EQ (midi.getNumEvents(), before.getNumEvents()) << "MIDI passes through";
}

struct Row
{
    juce::String message, channel, data;
};

// Reads the table from the top, which is the newest message, taking columns 1 to 3 as message,
// channel and data.
std::vector<Row> rowsOf (MidiTable& table)
{
    std::vector<Row> rows;
    for (int row = 0; row < table.getNumRows(); ++row)
        rows.push_back ({ table.getCellText (row, 1), table.getCellText (row, 2), table.getCellText (row, 3) });
    return rows;
}
} // namespace

TEST (MidiLoggerTest, EachKindOfMessageHasItsTexts)
{
    struct Case
    {
        juce::MidiMessage message;
        const char* event;
        const char* channel;
        const char* data;
    };

    const uint8_t sysex[] { 0xF0, 0x7E, 0x0A, 0xF7 };
    // A note-on with velocity 0 counts as a note-off, as MIDI defines it. Note 60 is named C3, so
    // 72 is C4. All notes off and all sound off are controller messages by their bytes but get
    // their own names; other controllers show a name if there is one, as 7 does, and otherwise the
    // number, as 3 does. SysEx and meta events have no channel and show 0.
    const std::vector<Case> cases {
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), "Note on", "1", "C3 Velocity 100" },
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), "Note off", "1", "C3 Velocity 0" },
        { juce::MidiMessage::noteOff (16, 61, (juce::uint8) 64), "Note off", "16", "C#3 Velocity 64" },
        { juce::MidiMessage::programChange (2, 5), "Program change", "2", "5" },
        { juce::MidiMessage::pitchWheel (3, 16383), "Pitch wheel", "3", "16383" },
        { juce::MidiMessage::aftertouchChange (4, 72, 33), "Aftertouch", "4", "C4: 33" },
        { juce::MidiMessage::channelPressureChange (5, 90), "Channel pressure", "5", "90" },
        { juce::MidiMessage::allNotesOff (6), "All notes off", "6", "0" },
        { juce::MidiMessage::allSoundOff (7), "All sound off", "7", "0" },
        { juce::MidiMessage::controllerEvent (8, 7, 99), "Controller Volume (coarse)", "8", "99" },
        { juce::MidiMessage::controllerEvent (9, 3, 12), "Controller 3", "9", "12" },
        { juce::MidiMessage (sysex, 4), "f0 7e 0a f7", "0", "" },
        { juce::MidiMessage::tempoMetaEvent (500000), "Meta event", "0", "" },
    };

    MidiLoggerPluginDemoProcessor logger;
    MidiTable table (logger.getMessages());
    for (const auto& c : cases)
    {
        const std::vector<juce::MidiMessage> one { c.message };
        // Emptied before each case so that row 0 is the message under test. Adding straight to the
        // list leaves the queue and its timer out of this test.
        logger.getMessages().clearMessages();
        logger.getMessages().addMessages (one.begin(), one.end());
        EXPECT_EQ (table.getCellText (0, MidiTable::messageColumn), c.event) << c.event;
        EXPECT_EQ (table.getCellText (0, MidiTable::channelColumn), c.channel) << c.event;
        EXPECT_EQ (table.getCellText (0, MidiTable::dataColumn), c.data) << c.event;
        // Column 4 lies past the three real ones and has to give empty text.
        EXPECT_EQ (table.getCellText (0, 4), "") << c.event;
    }
}

TEST (MidiLoggerTest, ABlocksEventsShowAfterTheNextTickNewestFirst)
{
    MidiLoggerPluginDemoProcessor logger;
    const offline::EditorOf<LoggerEditor> editor (logger);
    auto& table = editor->getTable();

    play (logger, { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), juce::MidiMessage::controllerEvent (2, 3, 4),
                    juce::MidiMessage::noteOff (3, 62, (juce::uint8) 0) });
    // No message loop has run since the block, so the timer cannot have moved the events to the
    // list yet.
    EXPECT_EQ (table.getNumRows(), 0) << "nothing before the tick";

    // The processor's own 60 Hz timer drains the queue.
    ASSERT_TRUE (pumpUntil ([&] { return table.getTableBox().getNumRows() == 3; }, 60000));
    const auto rows = rowsOf (table);
    ASSERT_EQ (rows.size(), 3u);
    EXPECT_EQ (rows[0].message, "Note off");
    EXPECT_EQ (rows[0].channel, "3");
    EXPECT_EQ (rows[0].data, "D3 Velocity 0");
    EXPECT_EQ (rows[1].message, "Controller 3");
    EXPECT_EQ (rows[2].message, "Note on");
    // The list runs from oldest to newest while the table shows it reversed: with three messages,
    // row 0 is list entry 2. The time stamps are the sample positions inside the block, 0 to 2.
    EXPECT_EQ (logger.getMessages()[0].getTimeStamp(), 0.0);
    EXPECT_EQ (logger.getMessages()[2].getTimeStamp(), 2.0);

    // Clear empties the table at once; new messages come back with the next tick.
    editor->getClearButton().triggerClick();
    // triggerClick delivers the click through the message loop, so the table empties only after
    // pumping.
    ASSERT_TRUE (pumpUntil ([&] { return table.getTableBox().getNumRows() == 0; }, 60000));
    play (logger, { juce::MidiMessage::programChange (1, 9) });
    EXPECT_TRUE (pumpUntil ([&] { return table.getTableBox().getNumRows() == 1; }, 60000));
}

TEST (MidiLoggerTest, TheListKeepsTheNewestThousandAndTheQueueHoldsOneSlotLess)
{
    MidiListModel list;
    std::vector<juce::MidiMessage> batch;
    // The time stamp numbers each message, so the checks can tell which ones were kept; the
    // remainder keeps the controller value within 0 to 127.
    for (int i = 0; i < 1500; ++i)
        batch.push_back (juce::MidiMessage::controllerEvent (1, 20, i % 128).withTimeStamp (i));

    int changes = 0;
    list.changeCallback = [&] { ++changes; };
    list.addMessages (batch.begin(), batch.end());
    ASSERT_EQ (list.size(), 1000u);
    // 1500 messages against a limit of 1000 drop the oldest 500, so the list begins at 500.
    EXPECT_EQ (list[0].getTimeStamp(), 500.0);
    EXPECT_EQ (list[999].getTimeStamp(), 1499.0);

    list.addMessages (batch.begin(), batch.begin() + 10);
    EXPECT_EQ (list.size(), 1000u);
    // Ten more push out entries 500 to 509, though the added ones carry the lower stamps 0 to 9:
    // age in the list goes by arrival, not by time stamp.
    EXPECT_EQ (list[0].getTimeStamp(), 510.0);
    list.addMessages (batch.end(), batch.end());
    // One callback for each addMessages call, however many messages it brings.
    EXPECT_EQ (changes, 3) << "an empty batch still refreshes";

    MidiQueue queue;
    juce::MidiBuffer many;
    // Ten more than the queue's size are pushed in one go. One slot stays free, so eleven do not
    // fit and are dropped without disturbing the rest.
    for (int i = 0; i < MidiQueue::queueSize + 10; ++i)
        many.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
    queue.push (many);
    std::vector<juce::MidiMessage> popped;
    queue.pop (std::back_inserter (popped));
    EXPECT_EQ ((int) popped.size(), MidiQueue::queueSize - 1);
}

TEST (MidiLoggerTest, CellsPastTheListStayEmpty)
{
    MidiLoggerPluginDemoProcessor logger;
    MidiTable table (logger.getMessages());
    const std::vector<juce::MidiMessage> two { juce::MidiMessage::noteOn (1, 60, 1.0f), juce::MidiMessage::noteOn (1, 61, 1.0f) };
    logger.getMessages().addMessages (two.begin(), two.end());

    // With two messages, row 2 is the first past the end; -1 checks the other side of the range.
    for (const int row : { 2, 3, 1000, -1 })
    {
        SCOPED_TRACE (row);
        EXPECT_EQ (table.getCellText (row, MidiTable::messageColumn), "");
        // By JUCE's contract the table model takes over the component it is handed, so the test
        // does not delete the label when null comes back.
        auto* existing = new juce::Label ({}, "old");
        EXPECT_EQ (table.refreshComponentForCell (row, MidiTable::messageColumn, false, existing), nullptr);
    }

    // A returned cell belongs to the caller. Row 1 is the older of the two messages, hence note 60
    // with full velocity as 127.
    const std::unique_ptr<juce::Component> cell (table.refreshComponentForCell (1, MidiTable::dataColumn, false, nullptr));
    ASSERT_NE (dynamic_cast<juce::Label*> (cell.get()), nullptr);
    EXPECT_EQ (dynamic_cast<juce::Label&> (*cell).getText(), "C3 Velocity 127");
}

TEST (MidiLoggerTest, OutsideLiveThereAreNoBusesAndEveryLayoutIsTaken)
{
    MidiLoggerPluginDemoProcessor logger;
    EXPECT_EQ (logger.getBusCount (true), 0);
    EXPECT_EQ (logger.getBusCount (false), 0);
    // Mono in and 5.1 out has nothing in common with the empty bus list, so accepting it shows
    // that the layout is not compared with the buses.
    EXPECT_TRUE (logger.isBusesLayoutSupported (offline::layoutOf ({ juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::create5point1() })));

    // Even a buffer with channels comes back silent, MIDI unchanged.
    play (logger, { juce::MidiMessage::noteOn (1, 60, 1.0f) }, 2);
}

TEST (MidiLoggerTest, TheEditorOnScreen)
{
    MidiLoggerPluginDemoProcessor logger;
    play (logger, { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), juce::MidiMessage::controllerEvent (2, 7, 80),
                    juce::MidiMessage::pitchWheel (3, 9000), juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0) });
    // Draining by hand fills the list before the editor is made, so the editor opens on existing
    // messages without waiting for the timer.
    logger.drainQueue();

    const offline::EditorOf<LoggerEditor> editor (logger);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 500, 300));
    // The button is 50 wide and centred, (500 - 50) / 2 = 225, and ends at 273 + 24 = 297, three
    // pixels above the bottom edge.
    EXPECT_EQ (editor->getClearButton().getBounds(), juce::Rectangle<int> (225, 273, 50, 24));

    juce::DocumentWindow window ("MIDI Logger", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);

    const auto shown = screen::grabOncePainted (window);
    ASSERT_TRUE (shown.isValid()) << "the screen never showed the editor as it paints";
    pictures::keep (shown, "HOST_SCREENSHOT_DIR", "host-midi-logger-editor.png");
    EXPECT_GT (pictures::countColours (shown), 8);
    window.clearContentComponent();
}
