/*
 * Drives the monitor window and checks what ends up in its rows, its table and on the screen. Rows
 * get in either as traffic through the fixture's ports and hub or by a direct call to log, and are
 * read back with getRows, which follows the order shown. They share one running ID, so the
 * expected IDs depend on the order of the steps before them. Clear clicks and sort changes take
 * effect asynchronously, so the message loop has to run before the rows are read. The debug field
 * is followed from its text through the parsed bytes to the message sent.
 */
#include "ShellFixture.h"
#include "ScreenGrab.h"

#include <optional>
#include <thread>

namespace
{
// Gives one attribute of the rows, top to bottom, with IDs turned into text so that any column
// compares as a StringArray. A name other than the three tested for falls through to the
// description.
juce::StringArray column (const MidiMonitorWindow& window, const juce::String& attribute)
{
    juce::StringArray values;
    for (auto& row : window.getRows())
        values.add (attribute == "ID" ? juce::String (row.id)
                    : attribute == "direction" ? row.direction
                    : attribute == "data" ? row.data
                                          : row.description);
    return values;
}

// The body goes in without its frame: createSysExMessage adds f0 and f7 and copies the bytes, so
// the local vector may go at the return. { 7d, 05, 01 } becomes f0 7d 05 01 f7.
juce::MidiMessage sysex (std::initializer_list<juce::uint8> body)
{
    std::vector<juce::uint8> b (body);
    return juce::MidiMessage::createSysExMessage (b.data(), (int) b.size());
}
} // namespace

TEST_F (ShellFixture, MonitorRowsOfTheSelectedControllersTraffic)
{
    connectReady ("Alpha");
    // Connecting may log rows of its own. Clear removes them and restarts the IDs, which the
    // expected 1 to 4 below rely on; triggerClick only posts the click, hence the wait.
    monitor.getMonitor().getClearButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return monitor.getRows().empty(); }));

    // On the wire these are 90 3c 64 and 80 3c 00: note 60 is 3c, velocity 100 is 64.
    const auto noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    const auto noteOff = juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0);
    const auto reply = sysex ({ 0x7d, 0x05, 0x01 });

    struct Row
    {
        const char* label;
        std::function<void()> action;
        MidiMonitorWindow::Row expected;
    };
    // The cases build on each other and can't be reordered. A batch of input makes one row, with a
    // space after each message's text, while a send has no trailing space and carries its label as
    // the description. The SysEx-only batch leaves the description empty.
    const Row rows[] = {
        { "two notes in one batch",
          [&] { ports->deliver ("Test Alpha", noteOn); ports->deliver ("Test Alpha", noteOff); flushInput(); },
          { 1, "In", noteOn.getDescription() + " " + noteOff.getDescription() + " ", "90 3c 64 80 3c 00 " } },
        { "a SysEx-only batch",
          [&] { ports->deliver ("Test Alpha", reply); flushInput(); },
          { 2, "In", reply.getDescription() + " ", "" } },
        { "a send",
          [&] { hub->sendToMidiOutputs (juce::MidiMessage::controllerEvent (2, 7, 100), "Volume"); },
          { 3, "Out", juce::MidiMessage::controllerEvent (2, 7, 100).getDescription(), "Volume" } },
        { "an unanswered request",
          [&]
          {
              // The model waits for an answer that nobody delivers; the six ticks must produce the
              // timeout row, and just one of it.
              model ("Alpha").setStatus (Solvane::WAITING_DEVICE_ANSWER);
              for (int i = 0; i < 6; ++i)
                  hub->tick();
          },
          { 4, "--", "", "timeout - NO Answer - Continue ..." } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        const auto before = monitor.getRows().size();
        row.action();
        // Stops here on a wrong count, since back() would then be a row of another action, or of
        // none.
        ASSERT_EQ (monitor.getRows().size(), before + 1);
        const auto got = monitor.getRows().back();
        EXPECT_EQ (got.id, row.expected.id);
        EXPECT_EQ (got.direction, row.expected.direction);
        EXPECT_EQ (got.data, row.expected.data);
        EXPECT_EQ (got.description, row.expected.description);
    }

    // The table shows the same texts in its four columns.
    auto& table = monitor.getMonitor().getTable();
    // Columns count from 1 and rows from 0, so row 2 is the third action, the send.
    EXPECT_EQ (table.getText (1, 2), "3");
    EXPECT_EQ (table.getText (2, 2), "Out");
    EXPECT_EQ (table.getText (4, 2), "Volume");
    EXPECT_EQ (table.getText (7, 2), ""); // no such column
}

TEST_F (ShellFixture, MonitorEmptiesItselfPastTheRowLimitAndClearRestartsTheIds)
{
    // The limit is tested before a row is added: 1001 rows still stand together, and the 1002nd
    // call empties the table and then adds its own row.
    for (int i = 0; i < 1001; ++i)
        monitor.log ("Out", "row", juce::String (i));
    ASSERT_EQ (monitor.getRows().size(), 1001u);
    EXPECT_EQ (monitor.getRows().back().id, 1001);

    // The next row starts a fresh table; IDs keep running so the kept row stays identifiable.
    monitor.log ("Out", "row", "after the limit");
    ASSERT_EQ (monitor.getRows().size(), 1u);
    EXPECT_EQ (monitor.getRows()[0].id, 1002);
    EXPECT_EQ (monitor.getRows()[0].description, "after the limit");

    monitor.log ("In", "row", "next");
    EXPECT_EQ (column (monitor, "ID"), (juce::StringArray { "1002", "1003" }));
    EXPECT_EQ (monitor.getMonitor().getTable().getNumRows(), 2);

    // Unlike the emptying at the limit, Clear also sets the IDs back, so the next row is 1 and not
    // 1004.
    monitor.getMonitor().getClearButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return monitor.getRows().empty(); }));
    EXPECT_EQ (monitor.getMonitor().getTable().getNumRows(), 0);
    monitor.log ("In", "row", "first again");
    EXPECT_EQ (monitor.getRows()[0].id, 1);
}

TEST_F (ShellFixture, MonitorSortsNaturallyAndKeepsAppendingAtTheEnd)
{
    // Eleven rows take the IDs to two digits, where a plain text sort would put 10 and 11 before
    // 2. "--" is row 4, "In" rows 2, 5, 7, 9 and 11, "Out" the rest.
    const char* directions[] = { "Out", "In", "Out", "--", "In", "Out", "In", "Out", "In", "Out", "In" };
    for (auto* d : directions)
        monitor.log (d, "data", "desc");

    auto& header = monitor.getMonitor().getTable().getTable().getHeader();
    const auto sortBy = [&] (int columnId, bool forwards)
    {
        header.setSortColumnId (columnId, forwards);
        // The condition is never true, so this simply runs the message loop until the timeout.
        pumpUntil ([&] { return false; }, 20); // the header reports its new order asynchronously
    };

    struct Row
    {
        const char* label;
        int columnId;
        bool forwards;
        juce::StringArray ids;
    };
    // Backwards is the exact reverse of forwards, ties included: within "Out" the IDs run 10, 8,
    // 6, 3, 1.
    const Row rows[] = {
        { "ID forwards: 9 before 10", 1, true, { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" } },
        { "ID backwards", 1, false, { "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1" } },
        { "direction: equal values by ID", 2, true, { "4", "2", "5", "7", "9", "11", "1", "3", "6", "8", "10" } },
        { "direction backwards", 2, false, { "10", "8", "6", "3", "1", "11", "9", "7", "5", "2", "4" } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.label);
        sortBy (row.columnId, row.forwards);
        EXPECT_EQ (column (monitor, "ID"), row.ids);
    }

    // A new row goes to the end whatever the order shown.
    monitor.log ("In", "data", "late");
    // The order left from the last case is direction backwards, where a sorted-in "In" row 12
    // would stand between 1 and 11. Being last shows that it was appended.
    EXPECT_EQ (monitor.getRows().back().id, 12);
    EXPECT_EQ (monitor.getRows().back().description, "late");
}

TEST_F (ShellFixture, DebugCommandBytes)
{
    struct Row
    {
        const char* text;
        std::vector<juce::uint8> bytes;
    };
    // Tokens are split at spaces and lose their x: "123" is 0x123 and keeps 23. "0x" still has the
    // digit 0 and gives a byte, while "x" has no digit and gives none. The 17-digit token is wider
    // than 64 bits and must still end in 01.
    const Row rows[] = {
        { "7f 0x01 0X02 x1 123", { 0x7f, 0x01, 0x02, 0x23 } },
        { "   ", {} },
        { "x X xx", {} },
        { "0x", { 0x00 } },
        { "  10   20  ", { 0x10, 0x20 } },
        { "123456789abcdef01", { 0x01 } }, // long tokens keep their low eight bits
        { "f0 10 f7 80 ff 7F", { 0x10, 0x7f } }, // bytes that would break the SysEx framing are left out
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        const auto bytes = MidiMonitor::parseDebugCommand (row.text);
        EXPECT_EQ (std::vector<juce::uint8> (bytes.begin(), bytes.end()), row.bytes);
    }
}

TEST_F (ShellFixture, DebugCommandGoesToTheSelectedController)
{
    connectReady ("Alpha");
    monitor.setDebugCommandTarget (&hub->getEnvironment());
    auto& editor = monitor.getMonitor().getDebugEditor();
    // Compared against below, so that whatever was sent while connecting doesn't count.
    const auto sentBefore = ports->sentTo ("Test Alpha").size();

    // No digits means no bytes, and then not even an empty f0 f7 may go out.
    editor.setText ("x x");
    monitor.getMonitor().sendDebugCommand();
    EXPECT_EQ (ports->sentTo ("Test Alpha").size(), sentBefore); // nothing usable: nothing sent

    editor.setText ("7f 0x01 0X02 x1 123");
    monitor.getMonitor().sendDebugCommand();
    const auto sent = ports->sentTo ("Test Alpha");
    ASSERT_EQ (sent.size(), sentBefore + 1);
    const juce::uint8 expected[] = { 0xf0, 0x7f, 0x01, 0x02, 0x23, 0xf7 };
    // The size is asserted first because memcmp would otherwise read past a shorter message.
    ASSERT_EQ (sent.back().getRawDataSize(), (int) sizeof (expected));
    EXPECT_EQ (std::memcmp (sent.back().getRawData(), expected, sizeof (expected)), 0);
    EXPECT_EQ (monitor.getRows().back().direction, "Out");
    EXPECT_EQ (monitor.getRows().back().description, "DEBUG Command");

    // Input is limited to hex digits, x and spaces.
    editor.setText ({});
    // Inserted text passes the editor's input filter, as typed text does; setText goes around it.
    // Here g, z and the minus are dropped.
    editor.insertTextAtCaret ("7g 1z-2");
    EXPECT_EQ (editor.getText(), "7 12");
}

TEST_F (ShellFixture, MonitorWindowLayoutKeepsTheDebugRowHidden)
{
    EXPECT_EQ (monitor.getName(), "Midi Monitor");
    EXPECT_EQ (monitor.getContentComponent(), &monitor.getMonitor());

    auto& content = monitor.getMonitor();
    monitor.setUsingNativeTitleBar (true);
    monitor.setVisible (true);
    // The bounds below follow from this size: the table takes the 360 pixels under a 40-pixel
    // strip, its list is inset by 8 on each side (600 - 16 = 584), and the Send button ends 5
    // pixels from the right edge (515 + 80 = 595).
    content.setSize (600, 400);

    EXPECT_TRUE (content.getClearButton().isVisible());
    EXPECT_EQ (content.getClearButton().getBounds(), juce::Rectangle<int> (5, 5, 80, 30));
    EXPECT_EQ (content.getTable().getBounds(), juce::Rectangle<int> (0, 40, 600, 360));
    EXPECT_EQ (content.getTable().getTable().getBounds(), juce::Rectangle<int> (8, 8, 584, 344));
    EXPECT_EQ (content.getSendButton().getBounds(), juce::Rectangle<int> (515, 5, 80, 30));
    EXPECT_EQ (content.getDebugEditor().getBounds(), juce::Rectangle<int> (155, 5, 340, 30));

    // Hidden from the start, and nothing in the window shows it.
    EXPECT_FALSE (content.getSendButton().isVisible());
    EXPECT_FALSE (content.getDebugEditor().isVisible());

    // Closing hides the window; rows still arrive.
    monitor.closeButtonPressed();
    EXPECT_FALSE (monitor.isVisible());
    monitor.log ("In", "hidden", "still logged");
    EXPECT_EQ (monitor.getRows().back().data, "hidden");
}

TEST_F (ShellFixture, MonitorTablePaintsAlternateRowsAndAutoSizesColumns)
{
    // Belongs to this test, while the table belongs to the fixture and outlives it; the table has
    // to let go of it at the end, before it is destroyed.
    SolvaneLookAndFeel lookAndFeel;
    lookAndFeel.setDefaultColors();
    auto& table = monitor.getMonitor().getTable();
    table.setLookAndFeel (&lookAndFeel);
    table.setSize (600, 300);

    EXPECT_EQ (table.getColumnAutoSizeWidth (3), 40); // empty: the 32-pixel floor plus 8
    // Column 9 doesn't exist and gets a fixed width instead of a measured one.
    EXPECT_EQ (table.getColumnAutoSizeWidth (9), 50);

    monitor.log ("In", "a rather long description of a message", "x");
    monitor.log ("Out", "short", "y");
    const juce::Font font (14.0f);
    // The widest text counts, not the latest, and is measured in the same 14-point font.
    EXPECT_EQ (table.getColumnAutoSizeWidth (3), font.getStringWidth ("a rather long description of a message") + 8);

    const int rowHeight = table.getTable().getRowHeight();
    juce::Image image (juce::Image::ARGB, 100, rowHeight, true);
    {
        // The Graphics object ends with its block, so the drawing is finished before pixels are
        // read.
        juce::Graphics g (image);
        table.paintRowBackground (g, 1, 100, rowHeight, false);
    }
    const juce::Colour background (0xff333333);
    // Three per cent of the way to white takes each channel from 51 to about 57.
    EXPECT_EQ (image.getPixelAt (50, 2), background.interpolatedWith (juce::Colours::white, 0.03f));

    // Without this the fill of row 1 would remain, and the check that row 0 paints nothing would
    // fail.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        table.paintRowBackground (g, 0, 100, rowHeight, false);
    }
    EXPECT_EQ (image.getPixelAt (50, 2).getAlpha(), 0); // even rows are not filled

    {
        juce::Graphics g (image);
        table.paintRowBackground (g, 0, 100, rowHeight, true);
    }
    // Selection wins over the row's parity: row 0, left unfilled above, is filled when selected.
    EXPECT_EQ (image.getPixelAt (50, 2), juce::Colours::lightblue);

    table.setLookAndFeel (nullptr);
}

TEST_F (ShellFixture, MonitorScreenShowsEveryRowLoggedFromAnyThread)
{
    auto& table = monitor.getMonitor().getTable();
    monitor.setBounds (40, 40, 700, 500);
    monitor.setVisible (true);
    monitor.log ("Out", "f0 00 6a 3c 7f 48 00 f7", "Product Info Request");
    monitor.log ("In", "f0 00 6a 3c 7f 48 00 01 04 02 f7 ", {});

    auto onScreenAsPainted = [&]
    {
        const auto shown = screen::grab (monitor);
        if (! shown.isValid())
            return false;
        // Tolerates differences in less than one per cent of the pixels, which is under 3500 for a
        // grab of 700 by 500. A failed grab counts as not yet painted, so the wait tries again.
        return screen::countDifferentPixels (shown, render (monitor)) < shown.getWidth() * shown.getHeight() / 100;
    };
    ASSERT_TRUE (pumpUntil (onScreenAsPainted, 60000));

    struct Case
    {
        const char* name;
        bool locked;
        int rows;
    };
    // The rows add up over the cases: 2 + 150 = 152, then 302, then 1102. The last passes the 1001
    // that fit, so the table restarts midway and ends with 101.
    const Case cases[] = {
        { "a worker holding the message-thread lock", true, 150 },
        { "a thread without the lock", false, 150 },
        { "past the row limit, so the table starts afresh", true, 800 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::atomic<bool> done { false };
        std::thread worker ([&]
        {
            for (int i = 0; i < c.rows; ++i)
            {
                // Optional, so that the lock is taken just in the locked cases; it is released
                // after each row, which gives the message thread its turns.
                std::optional<juce::MessageManagerLock> lock;
                if (c.locked)
                    lock.emplace();
                monitor.log ("Out", "f0 00 6a 3c 7f 48 " + juce::String::toHexString (i) + " f7", "request " + juce::String (i));
            }
            done = true;
        });
        // The message loop has to run while the worker logs: a MessageManagerLock waits for the
        // message thread to give way, so joining at once would deadlock.
        while (! done)
            pumpMessages (1);
        worker.join();

        // No resize, nothing but the message loop: the rows reach the list box and the screen.
        const auto rows = (int) monitor.getRows().size();
        EXPECT_TRUE (pumpUntil ([&] { return table.getNumRowsShown() == rows; }, 60000));
        EXPECT_EQ (table.getNumRows(), rows);
        EXPECT_TRUE (pumpUntil (onScreenAsPainted, 60000));
    }
}

TEST_F (ShellFixture, MonitorMakesItsDebugFieldOnlyWhenUsed)
{
    // A text editor listens to the mouse on the whole desktop, which wakes an idle application.
    auto& m = monitor.getMonitor();
    // Counts the text editors among the direct children, which shows whether the field exists
    // without calling getDebugEditor, as that call would create it.
    const auto editors = [&]
    {
        int n = 0;
        for (auto* child : m.getChildren())
            n += dynamic_cast<juce::TextEditor*> (child) != nullptr ? 1 : 0;
        return n;
    };
    EXPECT_EQ (editors(), 0);
    m.sendDebugCommand(); // nothing to send, nothing made
    EXPECT_EQ (editors(), 0);

    // Sized before the field exists, so the field must get its place when it is made, with no
    // later resize to set it.
    m.setSize (600, 400);
    auto& editor = m.getDebugEditor();
    EXPECT_EQ (editors(), 1);
    EXPECT_FALSE (editor.isVisible());
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (155, 5, 340, 30));
    // A second call returns the same editor rather than making another.
    EXPECT_EQ (&m.getDebugEditor(), &editor);
}
