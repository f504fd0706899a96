/*
 * Checks the palette table and its conversions to and from colours, then the operation panel with
 * no page or device behind it. The panel tests go through PanelProbe, which turns callbacks into
 * lines of text, so one string comparison covers values, number of calls and order together.
 * Button clicks arrive as posted messages and must be pumped before the log is read, while
 * synchronous slider changes and palette clicks take effect at once. Several tests clear the log
 * after their setup so that only the step under test is compared.
 */
#include "PageTestSupport.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaOperationPanel.h"
#include "beluga/pages/BelugaPalette.h"

#include <gtest/gtest.h>

using namespace Solvane;
using belugatest::mouseAt;

// The controller's palette is on the wire (fill, flash, pulse, text): a sample of its rows, from the
// protocol's own list, including every pair of equal entries.
TEST (BelugaPaletteTest, EntriesMatchTheControllersPalette)
{
    struct Row { int index; int r, g, b; };
    // Components are 6-bit, 0 to 63. Equal pairs such as 5 and 72, or 21 and 87, are both listed
    // because an index goes out as it is, so neither twin may drift.
    const Row rows[] = {
        { 0, 0, 0, 0 }, { 1, 7, 7, 7 }, { 3, 63, 63, 63 }, { 5, 63, 0, 0 }, { 9, 63, 20, 0 }, { 17, 20, 63, 0 },
        { 23, 0, 6, 0 }, { 27, 0, 6, 0 }, { 37, 0, 41, 63 }, { 45, 0, 0, 63 }, { 59, 8, 0, 4 }, { 63, 16, 24, 0 },
        { 65, 0, 21, 13 }, { 34, 0, 21, 13 }, { 67, 0, 0, 63 }, { 70, 31, 31, 31 }, { 71, 7, 7, 7 }, { 72, 63, 0, 0 },
        { 78, 0, 41, 63 }, { 87, 0, 63, 0 }, { 21, 0, 63, 0 }, { 96, 63, 31, 0 }, { 97, 45, 43, 0 }, { 124, 45, 43, 0 },
        { 105, 25, 14, 6 }, { 119, 55, 63, 63 }, { 127, 18, 5, 0 },
    };
    for (auto& row : rows)
    {
        const auto& e = kPalette[(size_t) row.index];
        EXPECT_EQ ((int) e[0], row.r) << row.index;
        EXPECT_EQ ((int) e[1], row.g) << row.index;
        EXPECT_EQ ((int) e[2], row.b) << row.index;
    }
}

TEST (BelugaPaletteTest, EightBitColoursAndNearestEntries)
{
    // The 6-bit parts are scaled by 255 / 63: 31 gives 125.47, hence 125, and 63 gives 255.
    EXPECT_EQ (belugaPaletteColour (2), juce::Colour (125, 125, 125)); // 31 -> 125
    EXPECT_EQ (belugaPaletteColour (3), juce::Colour (255, 255, 255));
    EXPECT_EQ (belugaPaletteColour (500), belugaPaletteColour (127)) << "clamped";
    EXPECT_EQ (belugaPaletteColour (-3), belugaPaletteColour (0));

    struct Case { juce::Colour colour; int index; };
    // When two entries are equally near, the lower index wins: red is 5 and not 72, green 21 and
    // not 87. Orange (255, 128, 0) has no exact entry and goes to 96, which is (255, 125, 0).
    for (auto c : { Case { juce::Colour (255, 0, 0), 5 }, Case { juce::Colours::white, 3 }, Case { juce::Colours::black, 0 },
                    Case { juce::Colour (255, 128, 0), 96 }, Case { juce::Colour (0, 255, 0), 21 }, Case { juce::Colour (125, 125, 125), 2 } })
        EXPECT_EQ (nearestPaletteIndex (c.colour), c.index) << c.colour.toDisplayString (false);
}

namespace
{
/** The content with every callback recorded in order. */
struct PanelProbe
{
    PanelProbe()
    {
        // Sized before the callbacks are set, so nothing the panel might tell during construction
        // or layout reaches the log.
        panel.setSize (340, 600);
        panel.onToolChanged = [this] (BelugaFillTool t) { log.add ("tool " + juce::String ((int) t)); };
        panel.onEffectChanged = [this] (BelugaFillEffect e) { log.add ("effect " + juce::String ((int) e)); };
        // Logged as RRGGBB without alpha, so red reads FF0000.
        panel.onColourChanged = [this] (juce::Colour c) { log.add ("colour " + c.toDisplayString (false)); };
        panel.onBrightnessChanged = [this] (int v) { log.add ("brightness " + juce::String (v)); };
        panel.onScrollingTextPlay = [this] (const juce::String& s, bool loop) { log.add ("play " + s + (loop ? " loop" : " once")); };
        panel.onScrollingTextStop = [this] { log.add ("stop"); };
        panel.onSaveToUser = [this] (int slot) { log.add ("save " + juce::String (slot)); };
    }

    BelugaOperationContent& content() { return panel.content; }

    // The callbacks capture this, so a probe must stay where it was built and not be copied or
    // moved.
    BelugaOperationPanel panel;
    juce::StringArray log;
};
} // namespace

TEST (BelugaToolPanelTest, StartsAtPaintStaticRedAndTellsNothing)
{
    PanelProbe p;
    EXPECT_TRUE (p.log.isEmpty());
    EXPECT_TRUE (p.content().toolButtons[0].getToggleState());
    EXPECT_TRUE (p.content().effectButtons[0].getToggleState());
    EXPECT_EQ (p.content().palette.selectedIndex, 5);
    // The picker's sliders run on the 7-bit scale, where 127 stands for a full 255.
    EXPECT_EQ ((int) p.content().picker.red.getValue(), 127);
    EXPECT_EQ ((int) p.content().brightness.getValue(), 100);
    // A fixed 576 plus the palette, whose height is half the inner width rounded down to a
    // multiple of its 8 rows. A width of 340 would give 316 / 2 = 158, rounded to 152, and 728 in
    // all.
    EXPECT_EQ (p.content().getHeight(), 576 + ((p.content().getWidth() - 24) / 2) / 8 * 8);
}

TEST (BelugaToolPanelTest, FillAllWhileFlashingForcesStaticAndSnapsTheColour)
{
    PanelProbe p;
    // Flash is selected first, so that Fill All meets an effect it has to change.
    p.content().effectButtons[1].triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // a click comes as a message
    p.log.clear();

    p.content().toolButtons[3].triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    // The order matters to a listener: Static is told before the tool, so it never sees Fill All
    // together with Flash. The colour is told even though red already is a palette entry and does
    // not change.
    EXPECT_EQ (p.log.joinIntoString (", "), juce::StringArray ({ "colour FF0000", "effect 0", "colour FF0000", "tool 3" }).joinIntoString (", "));
    EXPECT_TRUE (p.content().effectButtons[0].getToggleState());
    EXPECT_TRUE (p.content().effectButtons[0].isEnabled());
    EXPECT_FALSE (p.content().effectButtons[1].isEnabled());
    EXPECT_FALSE (p.content().effectButtons[2].isEnabled());
    EXPECT_FALSE (p.content().picker.isEnabled());
}

TEST (BelugaToolPanelTest, PulseSnapsAColourToThePaletteAndStaticUnderPickKeepsThePicker)
{
    PanelProbe p;
    // 64 on the 7-bit scale becomes 129 of 255. No palette entry has that colour, hence the index
    // of -1.
    p.content().picker.green.setValue (64, juce::sendNotificationSync); // (255, 129, 0)
    EXPECT_EQ (p.content().palette.selectedIndex, -1);
    p.log.clear();

    p.content().effectButtons[2].triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // a click comes as a message
    EXPECT_EQ (p.content().palette.selectedIndex, 96);
    // The nearest entry, 96, replaces the picked colour, and the sliders follow it: 125 of 255 is
    // 62 of 127. The log shows the snapped colour (7D is 125) ahead of the effect.
    EXPECT_EQ (p.content().selectedColour, juce::Colour (255, 125, 0));
    EXPECT_EQ ((int) p.content().picker.red.getValue(), 127);
    EXPECT_EQ ((int) p.content().picker.green.getValue(), 62);
    EXPECT_EQ ((int) p.content().picker.blue.getValue(), 0);
    EXPECT_EQ (p.log.joinIntoString (", "), juce::StringArray ({ "colour FF7D00", "effect 2" }).joinIntoString (", "));

    // Both clicks are queued and handled in order, so Static is already chosen when Pick arrives.
    p.content().effectButtons[0].triggerClick();
    p.content().toolButtons[4].triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_TRUE (p.content().picker.isEnabled()) << "Static keeps the picker under Pick";
    for (auto& b : p.content().effectButtons)
        EXPECT_FALSE (b.isEnabled());
}

TEST (BelugaToolPanelTest, PaletteShowsGreysFirstAndAClickPicksByDisplayOrder)
{
    PanelProbe p;
    auto& palette = p.content().palette;
    // The cells are arranged by displayOrder, not by index; a low saturation is what marks an
    // entry as grey here.
    for (int i = 0; i < 8; ++i)
        EXPECT_LT (belugaPaletteColour (palette.displayOrder[i]).getSaturation(), 0.15f) << "greys first";
    EXPECT_EQ (palette.displayOrder[0], 0) << "black is the darkest grey";

    p.log.clear();
    const int cellW = palette.getWidth() / 16, cellH = palette.getHeight() / 8;
    // The grid is 16 columns by 8 rows. One pixel inside column 3 of row 2 is position 2 * 16 + 3
    // = 35, which displayOrder turns into the palette index.
    palette.mouseDown (mouseAt (palette, { cellW * 3 + 1, cellH * 2 + 1 }));
    const int chosen = palette.displayOrder[2 * 16 + 3];
    EXPECT_EQ (palette.selectedIndex, chosen);
    EXPECT_EQ (p.log.joinIntoString (", "), juce::StringArray ({ "colour " + belugaPaletteColour (chosen).toDisplayString (false) }).joinIntoString (", "));

    // This x lies in column 16 or beyond, which row * 16 + column would otherwise take for a cell
    // of a later row.
    palette.mouseDown (mouseAt (palette, { palette.getWidth() + 5, 1 }));
    EXPECT_EQ (p.log.size(), 1) << "outside the cells nothing happens";
}

TEST (BelugaToolPanelTest, TextBrightnessAndSaveButtonsReportTheirValues)
{
    PanelProbe p;
    auto& c = p.content();
    c.scrollingText.setText ("AB");
    c.playLoopButton.triggerClick();
    c.playOnceButton.triggerClick();
    c.stopButton.triggerClick();
    // USER2 is clicked first, so swapped slots would show in the log. The panel reports slots as 1
    // and 2, while the page sends 0 and 1.
    c.saveUser2Button.triggerClick();
    c.saveUser1Button.triggerClick();
    ASSERT_TRUE (handlePostedMessages()); // the clicks come as messages, in their order
    c.brightness.setValue (40, juce::sendNotificationSync);
    EXPECT_EQ (p.log.joinIntoString (", "), juce::StringArray ({ "play AB loop", "play AB once", "stop", "save 2", "save 1", "brightness 40" }).joinIntoString (", "));

    c.scrollingText.setText ({});
    // Inserted at the caret as typing would be, so that the field's restrictions apply to the 41
    // characters.
    c.scrollingText.insertTextAtCaret (juce::String::repeatedString ("x", 40) + juce::String::charToString (0x00E9));
    EXPECT_EQ (c.scrollingText.getText(), juce::String::repeatedString ("x", 30)) << "30 printable characters at most";
}
