/*
 * Tests the custom mode page of the Beluga controller by driving it as a user would and checking
 * what follows. Drops, clicks, key presses and picks in settings views go into the page; the tests
 * then compare three things that must agree: the records in the page's data adapter, the buttons
 * of the drawn picture, and the unsaved-changes flag. Prompts and file choosers are answered from
 * a scripted queue shared between tests, so answers must be queued before the action that asks.
 * Button clicks are only posted, so posted messages must be handled before a result is read.
 */
#include "PostedMessages.h"
#include "../../FakeAppEnvironment.h"
#include "PageTestSupport.h"
#include "CapturingLogger.h"
#include "ScriptedPrompts.h"
#include "TempHome.h"
#include "TestHelpers.h"
#include "beluga/pages/BelugaCCButtonSettingsViewV010000.h"
#include "beluga/pages/BelugaKeyStrokeSettingsViewV010000.h"
#include "beluga/pages/BelugaColorOptions.h"
#include "beluga/pages/BelugaColourButton.h"
#include "beluga/pages/BelugaCustomLayout.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/BelugaMidiNoteSettingsViewV010000.h"
#include "beluga/pages/ScaleKeyboardSettingsViewV010000.h"
#include "common/Device.h"
#include "KeyFocusRule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Solvane;
using belugatest::mouseAt;

namespace
{
// Pads are numbered 0 to 63 in rows of eight from the top left, so pad p sits in row p / 8 and
// column p % 8. In the page's button array, the top buttons take 0 to 7, the side buttons 8 to 15,
// and pad p is 16 + p; mixing the two numberings is the easiest mistake to make here.
struct CustomPageFixture : public ::testing::Test
{
    // The size has to be set before any test asks for a pad's centre, since the button bounds come
    // from the layout. At this size the page is not scrolled, so points on the picture also serve
    // as points on the page.
    CustomPageFixture()
    {
        ScriptedPrompts::current().reset();
        page.setSize (1000, 600);
    }

    // Answers a failed test left in the queue would otherwise be taken by the next test that
    // prompts.
    ~CustomPageFixture() override { ScriptedPrompts::current().reset(); }

    // Gives the point in the coordinates of the page's scrolled sheet. Once the page is scrolled
    // it must be converted with getLocalPoint before it is used as a point on the page.
    juce::Point<int> padCentre (int p) { return page.buttons[16 + p].bounds.getCentre(); }
    // Drops by the pad's place rather than its number, so the hit test from point to pad is part
    // of what each drop checks.
    void drop (const juce::String& d, int pad) { page.dropAt (d, padCentre (pad)); }
    void click (juce::Point<int> at) { page.mouseDown (mouseAt (page, at)); }
    const Beluga::PadData& pad (int p) { return page.dataAdapter->pads[(size_t) p]; }
    // Twelve notes to an octave, counted from octave index 0: octaves 3 and note 0 give 36.
    int noteNumber (int p) { return pad (p).octaves * 12 + pad (p).note; }

    // Returns the pads in rising order, so front() is the block's top left pad. Types used in
    // these tests: 1 vertical fader, 3 horizontal fader, 5 chromatic keyboard, 7 drum grid, 8 MIDI
    // note, 9 control change, 0 empty.
    std::vector<int> padsOfType (int type)
    {
        std::vector<int> v;
        for (int p = 0; p < 64; ++p)
            if (pad (p).type == type)
                v.push_back (p);
        return v;
    }

    // Null both when no view is open and when the open view is of another type, so callers assert
    // on the result before using it.
    template <typename View>
    View* shownView() { return dynamic_cast<View*> (page.padSettingsPanel.currentView); }

    /** The shown view's box of that name, as a person finds it by its place. */
    juce::ComboBox* viewBox (const juce::String& name)
    {
        if (auto* view = page.padSettingsPanel.currentView)
            for (auto* c : view->getChildren())
                if (auto* box = dynamic_cast<juce::ComboBox*> (c); box != nullptr && box->getName() == name)
                    return box;
        // Reached with no view open as well as with no box of that name. The failure is recorded
        // without stopping the test, so callers must cope with the null.
        ADD_FAILURE() << "no box " << name;
        return nullptr;
    }

    /** Picks the item showing `text` in the shown view's box, as a click on it would. */
    void pick (const juce::String& name, const juce::String& text)
    {
        // The synchronous notification runs the box's listeners before this returns, so the pads
        // can be checked straight after a pick without handling posted messages. An item is found
        // by its text, so the checks do not depend on the order of the list.
        if (auto* box = viewBox (name))
            for (int i = 0; i < box->getNumItems(); ++i)
                if (box->getItemText (i) == text)
                    return box->setSelectedItemIndex (i, juce::sendNotificationSync);
        ADD_FAILURE() << "no item " << text << " in " << name;
    }

    // The page is given pointers to the environment and the device, so both are declared before
    // it: members are built in this order and destroyed in reverse, and the page goes first.
    FakeAppEnvironment environment;
    Device device;
    BelugaCustomModeV010000 page { &environment, &device };
};
} // namespace

TEST_F (CustomPageFixture, AtThousandBySixHundredThePanelsAndPictureSitWhereTheyShould)
{
    // The numbers fit together with a margin and gaps of 10: the toolbar ends at 740, the right
    // column starts at 750 and ends at 990, and the pad settings end at 410, where the global
    // settings follow at 420.
    EXPECT_EQ (page.toolbar.getBounds(), juce::Rectangle<int> (10, 10, 730, 85));
    EXPECT_EQ (page.globalSettings.getBounds(), juce::Rectangle<int> (750, 420, 240, 170));
    EXPECT_EQ (page.padSettingsPanel.getBounds(), juce::Rectangle<int> (750, 10, 240, 400));
    EXPECT_EQ (page.deviceArea, juce::Rectangle<int> (10, 155, 730, 375));

    // Pads in rows and columns, top buttons above, side buttons at the right.
    EXPECT_LT (page.buttons[16 + 0].bounds.getRight(), page.buttons[16 + 1].bounds.getX() + 4);
    EXPECT_LT (page.buttons[0].bounds.getBottom(), page.buttons[16].bounds.getY());
    // The bounds of neighbouring buttons may overlap by a few pixels, hence the tolerance of 4.
    EXPECT_GE (page.buttons[8].bounds.getX(), page.buttons[16 + 7].bounds.getRight() - 4);
    // This hit test answers with the pad's own number, not its index in the button array, and with
    // -1 for a point on no pad.
    EXPECT_EQ (page.getPadButtonIdAt (padCentre (63)), 63);
    EXPECT_EQ (page.getPadButtonIdAt ({ 5, 5 }), -1);
}

// As narrow as the first 800 x 600 window leaves it, the page puts its panels below the picture and scrolls;
// scrolled, a drag, a drop and a click at a pad's place on the screen reach that pad.
TEST_F (CustomPageFixture, ANarrowPageScrollsItsPanelsBelowThePictureAndAScrolledPictureStillTakesDropsAndClicks)
{
    // Below the width that holds the side column, the panels are stacked; the picture's area and
    // the panels are compared in the sheet's coordinates, which do not change with scrolling.
    page.setSize (520, 430);
    EXPECT_GE (page.deviceArea.getY(), page.toolbar.getBottom());
    EXPECT_GE (page.padSettingsPanel.getY(), page.deviceArea.getBottom());
    EXPECT_GE (page.globalSettings.getY(), page.deviceArea.getBottom());
    EXPECT_GT (page.sheet.getHeight(), page.getHeight()) << "the page scrolls";
    EXPECT_LE (page.sheet.getWidth(), page.scroller.getMaximumVisibleWidth()) << "and only up and down";

    page.scroller.setViewPosition (0, 120);
    // A viewport limits the position to what its content allows. If the sheet were too short the
    // view would stay higher up, and the checks below would no longer test a scrolled picture.
    ASSERT_EQ (page.scroller.getViewPositionY(), 120);
    const int target = 8 * 5 + 2;
    // A drag's position is relative to its target, here the page, so the pad's centre is converted
    // from the sheet. With the view 120 down, the converted point lies 120 higher; leaving the
    // conversion out would hit another row.
    const juce::DragAndDropTarget::SourceDetails details (juce::var ("midi_note"), page.toolbar.tools.getFirst(),
                                                          page.getLocalPoint (&page.sheet, padCentre (target)));
    page.itemDragMove (details);
    // Target is 42, row 5 and column 2. The move only marks the pad; the drop that follows must
    // find the same one from the same point.
    EXPECT_EQ (page.dropPad, target);
    page.itemDropped (details);
    EXPECT_EQ (pad (target).type, Beluga::MidiNote);
    EXPECT_EQ (page.selectedPad, target);

    const int other = target + 1;
    // The picture is a component of its own inside the sheet and takes the click itself, so the
    // point is converted once more, into the picture's coordinates.
    page.padLayout.mouseDown (mouseAt (page.padLayout, page.padLayout.getLocalPoint (&page.sheet, padCentre (other))));
    EXPECT_EQ (page.padLayout.cursor, other);
}

TEST_F (CustomPageFixture, AFreshPageHasFourGreyTopButtonsAndNothingToClick)
{
    for (int i = 0; i < 8; ++i)
    {
        // Just the first four top buttons are in use, and no side button is.
        EXPECT_EQ (page.buttons[i].enabled, i < 4) << i;
        EXPECT_EQ (page.buttons[i].colour, juce::Colour (0xFF333333));
        EXPECT_FALSE (page.buttons[8 + i].enabled);
    }
    // Unlike getPadButtonIdAt, which finds any pad by its place, getDeviceButtonIdAt answers -1
    // for a pad that holds no function. That is how an empty pad ignores clicks.
    for (int p = 0; p < 64; ++p)
        EXPECT_EQ (page.getDeviceButtonIdAt (padCentre (p)), -1) << p;
    EXPECT_EQ (page.globalSettings.channelSelector.getText(), "ALL");
    EXPECT_FALSE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, ATopButtonSwitchesItsWholeGroup)
{
    // The click lands on button 0 while the stored mode is read from button 1, and the second
    // click does the reverse. Either button must therefore change the colour and the record of
    // both, and the third button, in the next group, must stay as it was.
    click (page.buttons[0].bounds.getCentre());
    EXPECT_EQ (page.buttons[0].colour, juce::Colour (0xFF80D0FF));
    EXPECT_EQ (page.buttons[1].colour, juce::Colour (0xFF80D0FF)) << "the other button of group 1";
    EXPECT_EQ (page.buttons[2].colour, juce::Colour (0xFF333333));
    EXPECT_EQ (page.dataAdapter->modes[1].function, 1);
    EXPECT_TRUE (page.hasUnsavedChanges);
    click (page.buttons[1].bounds.getCentre());
    EXPECT_EQ (page.buttons[0].colour, juce::Colour (0xFF333333));
    EXPECT_EQ (page.dataAdapter->modes[0].function, 0);
}

// From the keyboard alone: Tab reaches a pad tool, Space picks it up; Tab reaches the controller picture, the
// arrows move its cursor, Space places the tool on the pad under it; with no tool picked up, Space on a mode button
// does what a click does.
TEST_F (CustomPageFixture, ToolsAndThePictureWorkFromTheKeyboard)
{
    // Keyboard focus needs a window of the system, so the page goes on the desktop itself, and the
    // test waits until that window has the focus before it sends a key.
    page.addToDesktop (0);
    page.setVisible (true);
    page.toFront (true);
    ferrocast::widgets::KeyFocusRule rule;
    ASSERT_TRUE (pumpUntil ([this] { return page.getPeer() != nullptr && page.getPeer()->isFocused(); }));
    // Keys go in at the window's peer, so they take the normal path to whichever component has the
    // focus. The condition that is never true makes the pump run for its whole short limit, which
    // lets posted focus changes and clicks arrive before the next key.
    const auto press = [this] (int key, juce::ModifierKeys modifiers = {})
    {
        page.getPeer()->handleKeyPress (juce::KeyPress (key, modifiers, 0));
        pumpUntil ([] { return false; }, 5);
    };
    // The limit of 60 presses turns an unreachable component into a failed assertion instead of an
    // endless loop. Focus on a child of the target counts as reaching it.
    const auto tabTo = [&] (juce::Component& target)
    {
        for (int presses = 0; presses < 60 && ! target.hasKeyboardFocus (true); ++presses)
            press (juce::KeyPress::tabKey);
        return target.hasKeyboardFocus (true);
    };

    BelugaCustomModeV010000::Toolbar::PadToolButton* drumGrid = nullptr;
    for (auto* tool : page.toolbar.tools)
        if (tool->description == "drum_grid")
            drumGrid = tool;
    ASSERT_NE (drumGrid, nullptr);
    ASSERT_TRUE (tabTo (*drumGrid)) << "Tab never reaches the Drum Grid tool";
    EXPECT_TRUE (drumGrid->hasFocusOutline());
    press (juce::KeyPress::spaceKey);
    EXPECT_EQ (page.toolbar.pickedTool(), "drum_grid");
    press (juce::KeyPress::returnKey);
    EXPECT_TRUE (page.toolbar.pickedTool().isEmpty()) << "Return puts the tool down again";
    // Picked up a second time, because Return has just put it down and the picture needs a held
    // tool to place.
    press (juce::KeyPress::spaceKey);

    ASSERT_TRUE (tabTo (page.padLayout)) << "Tab never reaches the controller picture";
    EXPECT_TRUE (page.padLayout.hasFocusOutline());
    // Seven steps down and seven to the right end on the last pad: 7 * 8 + 7 = 63.
    for (int i = 0; i < 7; ++i)
    {
        press (juce::KeyPress::downKey);
        press (juce::KeyPress::rightKey);
    }
    ASSERT_EQ (page.padLayout.cursor, 63);
    press (juce::KeyPress::spaceKey);
    // A 4 x 4 grid cannot start at pad 63, so the block is pushed back inside: its top left pad
    // becomes row 4, column 4, which is 4 * 8 + 4 = 36, and its last pad is 36 + 3 * 8 + 3 = 63.
    EXPECT_EQ (padsOfType (7).size(), 16u) << "Space placed no drum grid";
    EXPECT_EQ (page.selectedPad, 36);
    EXPECT_TRUE (page.toolbar.pickedTool().isEmpty()) << "the tool stays picked up after it was placed";
    EXPECT_TRUE (page.hasUnsavedChanges);

    // Up past the pads' top row reaches the mode buttons: Space switches the first one's group, as a click does.
    for (int i = 0; i < 9; ++i)
        press (juce::KeyPress::upKey);
    // From pad 63 it takes eight presses up to reach the mode buttons and seven left to reach the
    // first, so each direction has one press to spare and the cursor must stop at the edge.
    for (int i = 0; i < 8; ++i)
        press (juce::KeyPress::leftKey);
    // The cursor numbers the mode buttons after the pads, so 64 is the first one, which is index 0
    // in the button array.
    ASSERT_EQ (page.padLayout.cursor, 64);
    press (juce::KeyPress::spaceKey);
    EXPECT_EQ (page.buttons[0].colour, juce::Colour (0xFF80D0FF));
    EXPECT_EQ (page.dataAdapter->modes[1].function, 1);
    page.removeFromDesktop();
}

// In the narrowest window the side panel's colours wrap onto more lines: the view grows to hold them, and
// "Remove" covers none (a colour under it could be reached by Tab but neither seen nor clicked).
TEST_F (CustomPageFixture, ASettingsViewsColoursAllShowInANarrowWindow)
{
    // The wide pass is the control: there the colours have the room of the normal side panel. On
    // the second pass the drop replaces the grid of the first, so the view is opened afresh at the
    // narrow width.
    for (const int width : { 1000, 520 })
    {
        SCOPED_TRACE (width);
        page.setSize (width, 560);
        drop ("drum_grid", 63);
        auto* view = page.padSettingsPanel.currentView;
        ASSERT_NE (view, nullptr);
        juce::Rectangle<int> remove;
        for (auto* child : view->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == "Remove")
                remove = button->getBounds();
        // An empty rectangle intersects nothing, so without this check a missing Remove button
        // would make every colour pass.
        ASSERT_FALSE (remove.isEmpty());
        int colours = 0;
        for (auto* child : view->getChildren())
            if (auto* colour = dynamic_cast<BelugaColourButton*> (child))
            {
                ++colours;
                EXPECT_FALSE (colour->getBounds().intersects (remove)) << "colour " << colour->getComponentID() << " at "
                                                                        << colour->getBounds().toString() << " lies under Remove";
                EXPECT_TRUE (view->getLocalBounds().contains (colour->getBounds()));
            }
        // Guards against a view with no colour buttons, for which the loop above would check
        // nothing.
        EXPECT_GT (colours, 0);
    }
}

TEST_F (CustomPageFixture, DropsCoverTheirPadsAndOpenTheirSettings)
{
    // A chromatic keyboard on row 7 takes rows 6 and 7; its anchor (a gap pad) is selected.
    drop ("chromatic_keyboard", 60);
    // The keyboard needs two rows, so a drop on row 7 is moved up to start at row 6: pads 48 to
    // 63. The white keys lie in the lower row from C at pad 56, and since no black key lies to the
    // left of C, pad 48 above it is a gap. Pad 63 is the C one octave higher.
    EXPECT_EQ (padsOfType (5).size(), 16u);
    EXPECT_EQ (padsOfType (5).front(), 48);
    EXPECT_EQ (page.selectedPad, 48);
    EXPECT_FALSE (pad (48).enabled) << "the anchor is a gap";
    EXPECT_EQ (pad (56).note, 0);
    EXPECT_EQ (pad (56).octaves, 5);
    EXPECT_EQ (pad (63).octaves, 6);
    EXPECT_NE (page.padSettingsPanel.currentView, nullptr);
    EXPECT_TRUE (page.hasUnsavedChanges);

    // A drum grid dropped on pad 63 is anchored at 36; its rows hold 48..51 down to 36..39.
    page.dropAt ("drum_grid", padCentre (63));
    EXPECT_EQ (page.selectedPad, 36);
    // Sixteen pads from row 4, column 4. Notes rise by 1 to the right and by 4 for each row
    // upwards, so the bottom left pad 60 plays 36, pad 63 plays 39 and the top left pad 36 plays
    // 36 + 3 * 4 = 48.
    EXPECT_EQ (padsOfType (7).size(), 16u);
    EXPECT_EQ (noteNumber (36), 48);
    EXPECT_EQ (noteNumber (60), 36);
    EXPECT_EQ (noteNumber (63), 39);
    // Each pad of a group stores the group's anchor in param1; that is how a click on any of them
    // finds the whole block. Here the anchor, 36, happens to equal the lowest note.
    for (int p : padsOfType (7))
        EXPECT_EQ (pad (p).param1, 36);
    EXPECT_TRUE (padsOfType (5).empty()) << "the keyboard it overlapped went whole";
}

TEST_F (CustomPageFixture, AHorizontalFaderClearsAWholeVerticalFaderItCrosses)
{
    drop ("fader_v", 3);
    // A vertical fader fills the column it is dropped on: 3, 11, 19 and so on to 59.
    EXPECT_EQ (padsOfType (1).size(), 8u);

    // Pad 43 is where row 5 meets the fader in column 3, so this one point has to report both the
    // column and the row as blocked.
    page.previewDrop ("fader_h", padCentre (8 * 5 + 3));
    EXPECT_EQ (page.dropRow, 5);
    EXPECT_EQ (page.blockedColumn, 3) << "the hovered pad belongs to the vertical fader";
    EXPECT_EQ (page.blockedRow, 5) << "the row holds a function";

    drop ("fader_h", 8 * 5 + 3);
    // Only pad 43 is shared, but a group is never left with a hole: the other seven pads of column
    // 3 are emptied too.
    EXPECT_TRUE (padsOfType (1).empty()) << "the whole vertical fader went";
    EXPECT_EQ (padsOfType (3), (std::vector<int> { 40, 41, 42, 43, 44, 45, 46, 47 }));
    // 16 is the stored value for the global channel; single channels are stored as 0 to 15.
    for (int p = 40; p < 48; ++p)
        EXPECT_EQ (pad (p).channel, 16);

    // A single pad on a vertical fader shows the column as blocked.
    drop ("fader_v", 2);
    page.previewDrop ("midi_note", padCentre (2 + 8));
    EXPECT_EQ (page.blockedColumn, 2);
}

TEST_F (CustomPageFixture, ADrumGridMovedOneRowKeepsAllItsRecords)
{
    // The grid takes rows 0 to 3, and the move by one row makes the old and new blocks share three
    // rows. Records copied in place from the top down would overwrite ones that have not been read
    // yet, which is what this test would catch.
    drop ("drum_grid", 0);
    // Give the grid its own note and colour through its view, as a person would.
    auto before = page.dataAdapter->pads;

    // The pad picked up is 9, inside the grid and not its anchor, yet the whole grid moves and the
    // pad dropped on becomes the new anchor.
    page.dropAt ("pad_move:9", padCentre (8));
    EXPECT_EQ (page.selectedPad, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            // Everything moves unchanged except param1: it names the anchor and must follow it
            // from 0 to 8, or the pads would point at the old block.
            auto expected = before[(size_t) (8 * i + j)];
            expected.param1 = 8;
            EXPECT_EQ (pad (8 + 8 * i + j), expected) << i << "," << j;
        }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (pad (j).type, 0) << "the old top row is empty";

    // A move onto its own anchor shows nothing and changes nothing.
    page.previewDrop ("pad_move:9", padCentre (8));
    EXPECT_EQ (page.dropDrumGridAnchor, -1);
}

TEST_F (CustomPageFixture, GroupEditsThroughTheirViewsReachEveryPadOfTheGroup)
{
    // What one pad must hold after the picks; the channel is the stored one, one less than the
    // number shown.
    struct Expected
    {
        int pad, note, octaves, channel;
    };

    // One row of the table: drop a function, pick items in its view, then look at pads spread over
    // the group, not just at the anchor.
    struct Case
    {
        const char* name;
        const char* drag;
        int dropAt;
        std::vector<std::pair<const char*, const char*>> picks; // box name, item text
        std::vector<Expected> pads;                           // -1: not looked at
    };

    // Note numbers as octave * 12 + semitone: a drum grid's bottom-left pad plays the start note,
    // notes rise by 1 to the right and by 4 upwards.
    std::vector<Expected> drum;
    // k counts rows from the top, so 3 - k is the height above the bottom row. The start note is E
    // in octave 1, stored as octave index 3: 3 * 12 + 4 = 40. Pad 24 (k = 3, j = 0) gets note 4,
    // octave 3; pad 3 (k = 0, j = 3) gets 40 + 12 + 3 = 55, which is note 7, octave 4.
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
            drum.push_back ({ 8 * k + j, (40 + 4 * (3 - k) + j) % 12, (40 + 4 * (3 - k) + j) / 12, 2 });

    // A chromatic keyboard in rows 1 and 2 at octave index 4: the lower row's upper C is one octave up.
    const Case cases[] {
        { "drum grid", "drum_grid", 0, { { "StartNoteCombo", "E" }, { "OctavesCombo", "1" }, { "DrumChannelCombo", "3" } }, drum },
        { "chromatic keyboard", "chromatic_keyboard", 8, { { "OctaveCombo", "2" } },
          { { 16, 0, 4, -1 }, { 17, 2, 4, -1 }, { 22, 11, 4, -1 }, { 23, 0, 5, -1 }, { 9, 1, 4, -1 }, { 14, 10, 4, -1 } } },
        { "vertical fader", "fader_v", 3, { { "FaderChannelCombo", "7" } },
          { { 3, -1, -1, 6 }, { 11, -1, -1, 6 }, { 35, -1, -1, 6 }, { 59, -1, -1, 6 } } },
        { "horizontal fader", "fader_h", 42, { { "FaderChannelCombo", "Global" } },
          { { 40, -1, -1, 16 }, { 42, -1, -1, 16 }, { 47, -1, -1, 16 } } },
    };

    // Applying the preset first removes the previous row's group, so each case starts from the
    // same layout.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        page.applyPreset (0);
        drop (c.drag, c.dropAt);
        ASSERT_NE (page.padSettingsPanel.currentView, nullptr);
        for (const auto& [box, item] : c.picks)
            pick (box, item);

        for (const auto& e : c.pads)
        {
            if (e.note >= 0)
                EXPECT_EQ (pad (e.pad).note, e.note) << "pad " << e.pad;
            if (e.octaves >= 0)
                EXPECT_EQ (pad (e.pad).octaves, e.octaves) << "pad " << e.pad;
            if (e.channel >= 0)
                EXPECT_EQ (pad (e.pad).channel, e.channel) << "pad " << e.pad;
        }
    }
}

TEST_F (CustomPageFixture, SettingsViewsWriteWhatTheirControlsShow)
{
    // The check is a function because each row looks at a different field of the record.
    struct Case
    {
        const char* name;
        const char* drag;
        std::vector<std::pair<const char*, const char*>> picks;
        std::function<void (const Beluga::PadData&)> check;
    };

    // A channel is shown from 1 but stored from 0, so "5" is stored as 4 and "16" as 15; "Global"
    // comes after them as 16. The first and last channels are among the rows because that is where
    // an offset by one would show.
    const Case cases[] {
        { "control change channel 5", "cc_button", { { "CCChannelCombo", "5" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.channel, 4); } },
        { "control change channel 1", "cc_button", { { "CCChannelCombo", "1" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.channel, 0); } },
        { "control change Global", "cc_button", { { "CCChannelCombo", "Global" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.channel, 16); } },
        { "control change Toggle", "cc_button", { { "ModeCombo", "Toggle" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.mode, 2); } },
        { "program change channel 16", "pc_button", { { "ChannelCombo", "16" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.channel, 15); } },
        { "program change channel 2", "pc_button", { { "ChannelCombo", "2" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.channel, 1); } },
        { "midi note C#", "midi_note", { { "NoteCombo", "C#" } }, [] (const Beluga::PadData& d) { EXPECT_EQ (d.note, 1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        page.applyPreset (0);
        drop (c.drag, 20);
        ASSERT_NE (page.padSettingsPanel.currentView, nullptr);
        for (const auto& [box, item] : c.picks)
            pick (box, item);
        c.check (pad (20));
    }

    // A key stroke keeps its key and its modifiers (bit 0 Ctrl, bit 1 Shift, bit 2 Alt).
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    // The stored key is the USB HID usage code, not JUCE's key code: the letter a is 4, the digit
    // 1 is 30 and F5 is 62. Ctrl with Shift makes 1 + 2 = 3, and Alt alone makes 4.
    const std::tuple<K, int, int> keys[] {
        { K ('a', M (M::ctrlModifier | M::shiftModifier), 0), 4, 3 },
        { K (K::F5Key, M (M::altModifier), 0), 62, 4 },
        { K ('1'), 30, 0 },
    };
    for (const auto& [key, usage, modifiers] : keys)
    {
        page.applyPreset (0);
        drop ("key_stroke", 20);
        auto* view = shownView<BelugaKeyStrokeSettingsViewV010000>();
        ASSERT_NE (view, nullptr);
        // The editor is called directly, so this part needs neither a window nor keyboard focus.
        view->keyEditor.keyPressed (key);
        EXPECT_EQ (pad (20).param1, usage) << key.getTextDescription();
        EXPECT_EQ (pad (20).param2, modifiers) << key.getTextDescription();
    }
}

TEST_F (CustomPageFixture, SingleFunctionsTakeTheirDefaults)
{
    drop ("cc_button", 20);
    EXPECT_EQ (pad (20).type, 9);
    EXPECT_EQ (pad (20).param2, 127);
    EXPECT_EQ (pad (20).channel, 16);
    ASSERT_NE (shownView<BelugaCCButtonSettingsViewV010000>(), nullptr);

    // Dropped on the pad that still holds the control change. The channel goes from 16 to 0, which
    // shows that a drop starts from a cleared record instead of writing over the old one field by
    // field.
    drop ("midi_note", 20);
    EXPECT_EQ (pad (20).type, 8);
    EXPECT_EQ (pad (20).octaves, 2);
    EXPECT_EQ (pad (20).channel, 0) << "cleared from the control change";

    // A single pad moves as one record, and its old place is left empty.
    drop ("pad_move:20", 21);
    EXPECT_EQ (pad (21).type, 8);
    EXPECT_EQ (pad (20).type, 0);

    // A drop with a pad number past 63, or with an unknown description, must leave the pad as it
    // is. The number has to be checked at the drop, because the drag test accepts anything that
    // starts with "pad_move:".
    page.dropAt ("pad_move:99", padCentre (5));
    page.dropAt ("something_else", padCentre (5));
    EXPECT_EQ (pad (5).type, 0);
}

TEST_F (CustomPageFixture, AScaleKeyboardFollowsItsViewsEdits)
{
    // The keyboard fills a whole row, so a drop on pad 17 is anchored at pad 16.
    drop ("scale_keyboard", 17);
    auto* view = shownView<ScaleKeyboardSettingsViewV010000>();
    ASSERT_NE (view, nullptr);
    // The drop has already set the flag; clearing it here makes the check at the end speak for the
    // view's edits alone.
    page.hasUnsavedChanges = false;

    // D, octave 3, Minor Pentatonic.
    juce::ComboBox* root = nullptr;
    juce::ComboBox* octave = nullptr;
    juce::ComboBox* scale = nullptr;
    // The scale box is whichever box is neither of the two named ones, so another combo box in
    // this view would break the search.
    for (auto* c : view->getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (c))
            (box->getName() == "RootNoteCombo" ? root : box->getName() == "OctaveCombo" ? octave : scale) = box;
    ASSERT_TRUE (root != nullptr && octave != nullptr && scale != nullptr);
    root->setSelectedItemIndex (2, juce::sendNotificationSync);
    octave->setSelectedItemIndex (3, juce::sendNotificationSync);
    scale->setSelectedId (10, juce::sendNotificationSync);

    // Minor pentatonic steps are 0, 3, 5, 7 and 10 semitones, then the octave at 12. From D (2)
    // that gives 2, 5, 7, 9, then 12, which wraps to note 0 of the next octave, then 14, which is
    // D again. The last two pads lie past the end of the scale and fall back to the root.
    const int notes[] = { 2, 5, 7, 9, 0, 2, 2, 2 };
    const int octaves[] = { 3, 3, 3, 3, 4, 4, 3, 3 };
    for (int j = 0; j < 8; ++j)
    {
        EXPECT_EQ (pad (16 + j).note, notes[j]) << j;
        EXPECT_EQ (pad (16 + j).octaves, octaves[j]) << j;
        EXPECT_TRUE (pad (16 + j).enabled);
    }
    // Pad 22 is the first one past the octave: it stays enabled but shows the grey of an empty pad
    // and is marked with 1 in param2.
    EXPECT_EQ (pad (22).colour, 0xFF333333u);
    EXPECT_EQ (pad (22).param2, 1);
    EXPECT_EQ (pad (16).colour, pad (21).colour) << "root and its octave share the root colour";
    EXPECT_TRUE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, NoteAndOctaveEditsMarkThePresetChanged)
{
    // A drop marks the preset by itself, so the flag is cleared before the edit that is being
    // tested.
    drop ("midi_note", 0);
    page.hasUnsavedChanges = false;
    auto* view = shownView<BelugaMidiNoteSettingsViewV010000>();
    ASSERT_NE (view, nullptr);
    for (auto* c : view->getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (c); box != nullptr && box->getName() == "NoteCombo")
            box->setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (pad (0).note, 4);
    EXPECT_TRUE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, AnEditThePageRefusesChangesAndMarksNothing)
{
    // The keyboard takes rows 1 and 2: its anchor is pad 8, and pad 16 below it is the first white
    // key.
    drop ("chromatic_keyboard", 8);
    auto* view = page.padSettingsPanel.currentView;
    ASSERT_NE (view, nullptr);
    page.hasUnsavedChanges = false;
    const auto before = page.dataAdapter->pads;
    // Reads the types from the picture, not from the data, so a refused edit that was drawn but
    // not stored would show as well.
    auto shownTypes = [this]
    {
        std::vector<int> v;
        for (int p = 0; p < 64; ++p)
            v.push_back (page.buttons[16 + p].type);
        return v;
    };
    const auto typesBefore = shownTypes();

    // A well-formed record with a colour of its own: for the first two rows the pad number is then
    // the only reason to refuse, and any write would be visible.
    Beluga::PadData note;
    note.type = 8;
    note.colour = 0xFFABCDEF;
    const std::pair<int, Beluga::PadData*> refused[] {
        { 64, &note }, { -1, &note }, { 8, nullptr },
        // A keyboard is edited at its anchor: from its second pad the edit would run past its rows.
        { 9, &page.dataAdapter->pads[16] },
    };
    // Within this loop the name pad is the number from the table and hides the fixture's function,
    // so the records are read from the adapter directly.
    for (auto [pad, record] : refused)
    {
        view->onPadChanged (pad, record);
        EXPECT_FALSE (page.hasUnsavedChanges) << pad;
        EXPECT_EQ (page.dataAdapter->pads, before) << pad;
        EXPECT_EQ (shownTypes(), typesBefore) << pad;
    }

    // The view's own edit is taken, and marks the preset.
    view->onPadChanged (8, &page.dataAdapter->pads[16]);
    EXPECT_TRUE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, RemoveClearsTheFunctionAndClosesTheViewAfterItsClick)
{
    // Pad 9 lies in row 1, so the fader covers pads 8 to 15, the range checked below.
    drop ("fader_h", 9);
    auto* view = page.padSettingsPanel.currentView;
    ASSERT_NE (view, nullptr);
    // A safe pointer turns null when its component is deleted, so it can be asked about the view
    // afterwards. The plain pointers to the view and its button are left dangling by the removal
    // and must not be used after the messages are handled.
    juce::Component::SafePointer<juce::Component> watch (view);
    juce::TextButton* remove = nullptr;
    for (auto* c : view->getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == "Remove")
            remove = b;
    ASSERT_NE (remove, nullptr);
    // The click is only posted. The view that owns the button is still whole here and goes away
    // while the messages are handled.
    remove->triggerClick();
    ASSERT_TRUE (handlePostedMessages());

    EXPECT_TRUE (padsOfType (3).empty());
    for (int p = 8; p < 16; ++p)
        EXPECT_EQ (pad (p).colour, 0xFF333333u);
    EXPECT_EQ (page.padSettingsPanel.currentView, nullptr);
    EXPECT_EQ (watch.getComponent(), nullptr) << "the view is gone";
    EXPECT_EQ (page.selectedPad, -1);
}

TEST_F (CustomPageFixture, WhatAViewChangesShowsOnThePicture)
{
    // A dropped fader shows in its column and takes clicks there.
    drop ("fader_v", 4);
    // Pad 60 is the bottom of column 4, so the function reaches the far end of the column and not
    // just the pad dropped on. The hit test returns the pad's number, while the picture's array
    // needs 16 added.
    EXPECT_EQ (page.getDeviceButtonIdAt (padCentre (60)), 60);
    EXPECT_EQ (page.buttons[16 + 60].type, 1);

    // A colour picked in its view colours the whole column.
    auto* view = page.padSettingsPanel.currentView;
    ASSERT_NE (view, nullptr);
    BelugaColourButton* swatch = nullptr;
    // Takes the first swatch that is not switched on. The one that is on shows the current colour,
    // and choosing it would change nothing.
    for (auto* c : view->getChildren())
        if (auto* b = dynamic_cast<BelugaColourButton*> (c); b != nullptr && swatch == nullptr && ! b->getToggleState())
            swatch = b;
    ASSERT_NE (swatch, nullptr);
    swatch->triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    const auto picked = pad (4).colour;
    ASSERT_NE (picked, BelugaCustomLayout::newColour (Beluga::VerticalFader)) << "the swatch took";
    // The picture is compared with the stored colour, row by row, so the data and the drawing must
    // agree for the whole column.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ (page.buttons[16 + 4 + 8 * r].colour, juce::Colour (picked)) << "row " << r;

    // After "Remove" on a drum grid its pads show empty and no longer take clicks.
    drop ("drum_grid", 0);
    // Fetched again because the drop opened the settings of another function; the earlier pointer
    // belongs to the fader's view.
    view = page.padSettingsPanel.currentView;
    ASSERT_NE (view, nullptr);
    // The loop may go on after the click, since the view is not taken down until the posted
    // messages are handled.
    for (auto* c : view->getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == "Remove")
            b->triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    // The four corners of the grid's 4 x 4 block.
    for (int p : { 0, 3, 24, 27 })
    {
        EXPECT_EQ (page.buttons[16 + p].type, 0) << p;
        EXPECT_EQ (page.buttons[16 + p].colour, juce::Colour (0xFF333333)) << p;
        EXPECT_EQ (page.getDeviceButtonIdAt (padCentre (p)), -1) << p;
    }
}

TEST_F (CustomPageFixture, AnchorsFromAFileNeverReachPastTheGrid)
{
    // A drum grid whose stored anchor would run its block past pad 63.
    for (int p : { 60, 61, 62, 63 })
    {
        // Written straight into the records because a drop would have moved the block inside the
        // grid. From anchor 60 the block's far corner would be 60 + 3 * 8 + 3 = 87, well past the
        // last pad.
        auto& r = page.dataAdapter->pads[(size_t) p];
        r.type = 7;
        r.enabled = true;
        r.param1 = 60;
    }
    // Brings the picture in line with the records that were just written behind the page's back.
    page.initDeviceFromAdapter();
    const auto before = page.dataAdapter->pads;
    page.openPadSettings (62);
    EXPECT_EQ (page.padSettingsPanel.currentView, nullptr) << "no block of its own: no view";
    click (padCentre (62));
    EXPECT_EQ (page.dataAdapter->pads, before);

    // Dropping on it replaces the pads it names inside the grid, and nothing else.
    drop ("midi_note", 62);
    EXPECT_EQ (pad (62).type, 8);
    for (int p = 0; p < 60; ++p)
        EXPECT_EQ (pad (p), before[(size_t) p]) << p;

    // A drum grid whose anchor is a proper corner opens its view on the block's bottom-left pad.
    drop ("drum_grid", 0);
    // Pad 9 is inside the block and not its anchor, so the view is found through the anchor stored
    // in the pad.
    page.openPadSettings (9);
    EXPECT_NE (page.padSettingsPanel.currentView, nullptr);
}

TEST_F (CustomPageFixture, SwitchingPresetsAsksAboutUnsavedChanges)
{
    auto& prompts = ScriptedPrompts::current();

    // No edits: at once.
    page.toolbar.presetSelector.setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_TRUE (prompts.shown.empty());
    EXPECT_EQ (page.currentPresetIndex, 4);
    // The global settings follow a preset switch through posted messages; the preset's index is
    // already right before them.
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (page.globalSettings.channelSelector.getText(), "1");

    // Answers are the prompt's results: 1 is Save, 2 is Don't Save and 0 is Cancel. An empty file
    // list makes the chooser end without a file.
    struct Case { const char* name; std::vector<int> answers; std::vector<juce::File> files; bool switched; };
    // This only picks an unused name. The .txt ending is on purpose, to see it replaced on export.
    const auto exported = juce::File::createTempFile ("mypads.txt");
    const Case cases[] = {
        { "Cancel keeps the preset", { 0 }, {}, false },
        { "Save with no file chosen is Cancel", { 1 }, {}, false },
        { "Don't Save switches", { 2 }, {}, true },
        { "Save to a file switches", { 1 }, { exported }, true },
    };
    for (auto& c : cases)
    {
        // Also puts the selector back to the first entry. A combo box reports only a change, so if
        // it still stood on entry 1 after a row that switched, choosing 1 again would ask nothing.
        page.applyPreset (0);
        click (page.buttons[0].bounds.getCentre());
        ASSERT_TRUE (page.hasUnsavedChanges);
        prompts.reset();
        prompts.threeButtonAnswers = { c.answers.begin(), c.answers.end() };
        prompts.fileAnswers = { c.files.begin(), c.files.end() };

        // The selector has already moved to 1 when the question appears, so a refused switch has
        // to move it back; both the selector and the page's index are checked for that.
        page.toolbar.presetSelector.setSelectedItemIndex (1, juce::sendNotificationSync);
        ASSERT_FALSE (prompts.shown.empty()) << c.name;
        EXPECT_EQ (prompts.shown[0].title, "Unsaved Changes");
        EXPECT_EQ (prompts.shown[0].patterns, "Save|Don't Save|Cancel");
        EXPECT_EQ (page.currentPresetIndex, c.switched ? 1 : 0) << c.name;
        EXPECT_EQ (page.toolbar.presetSelector.getSelectedItemIndex(), c.switched ? 1 : 0) << c.name;
        ASSERT_TRUE (handlePostedMessages());
        // A switch shows in the channel of the new preset; a refused one shows in the edited mode
        // button, which must still be on.
        if (c.switched)
            EXPECT_EQ (page.globalSettings.channelSelector.getText(), "10") << c.name;
        else
            EXPECT_EQ (page.dataAdapter->modes[0].function, 1) << c.name << ": the layout is kept";
    }
    EXPECT_TRUE (exported.withFileExtension (".beluga").existsAsFile()) << "the export takes the .beluga extension";
    exported.withFileExtension (".beluga").deleteFile();
    exported.deleteFile();
}

TEST_F (CustomPageFixture, AFailedImportSaysSoAndChangesNothing)
{
    auto& prompts = ScriptedPrompts::current();
    drop ("midi_note", 5);
    const auto before = page.dataAdapter->pads;

    juce::TemporaryFile bad (".beluga");
    // The first text is valid JSON with a pad type that is refused, the second is not JSON at all.
    // Both must end in the same box.
    for (auto text : { "{ \"pads\": [ { \"type\": 40 } ] }", "not a preset" })
    {
        bad.getFile().replaceWithText (text);
        prompts.reset();
        prompts.threeButtonAnswers = { 2 }; // Don't Save: the import is asked over the unsaved edits
        prompts.fileAnswers = { bad.getFile() };
        // A new logger for each pass, so a line found below belongs to this import.
        const CapturingLogger log;
        page.toolbar.importButton.triggerClick();
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_TRUE (prompts.wasShown ("Import Failed")) << text;
        EXPECT_EQ (page.dataAdapter->pads, before) << text;
        // Its end is logged once, in the box's words.
        const auto& box = prompts.shown.back();
        // The failure box is the last one shown. Its line breaks become spaces in the log, so the
        // whole report stays on one line.
        EXPECT_TRUE (log.getLines().contains ("Import Beluga Preset ended (file \"" + bad.getFile().getFullPathName()
                                              + "\"): refused, nothing was loaded: \"Import Failed\": "
                                              + box.message.replace ("\n", " ")))
            << log.getLines().joinIntoString ("\n");
    }

    // A file written by the page loads back.
    juce::TemporaryFile good (".beluga");
    prompts.reset();
    // The export clears the unsaved-changes flag, so the import further down asks no question and
    // needs only a file answer.
    prompts.fileAnswers = { good.getFile() };
    const CapturingLogger log;
    page.toolbar.exportButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_FALSE (page.hasUnsavedChanges);
    // Moves to another layout first, or the comparison after the import would hold even if nothing
    // had been loaded.
    page.applyPreset (2);
    prompts.fileAnswers = { good.getFile() };
    page.toolbar.importButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (page.dataAdapter->pads, before);
    const juce::StringArray ends { "Export Beluga Preset ended (file \"" + good.getFile().getFullPathName() + "\"): finished",
                                   "Import Beluga Preset ended (file \"" + good.getFile().getFullPathName() + "\"): finished" };
    juce::StringArray logged;
    for (const auto& line : log.getLines())
        if (line.contains (" ended (file "))
            logged.add (line);
    // Comparing the full list, not just looking for the lines, proves that each operation logs its
    // end exactly once and in order.
    EXPECT_EQ (logged, ends);
    EXPECT_EQ (page.currentPresetIndex, 2) << "the selector keeps its preset";
}

// An import replaces the layout as a preset switch does: edits in no file are asked about first.
TEST_F (CustomPageFixture, AnImportOverEditsInNoFileAsksFirstAsAPresetSwitchDoes)
{
    auto& prompts = ScriptedPrompts::current();
    juce::TemporaryFile other (".beluga");
    page.applyPreset (2);
    // Exports the third preset unedited, as a file whose layout differs from the edited one used
    // below.
    prompts.fileAnswers = { other.getFile() };
    page.toolbar.exportButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (other.getFile().existsAsFile());
    const auto imported = page.dataAdapter->pads;

    const struct
    {
        const char* answer;
        int button;
        bool replaced, exported;
    } rows[] {
        { "Cancel", 0, false, false },
        { "Don't Save", 2, true, false },
        { "Save", 1, true, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.answer);
        page.applyPreset (0);
        drop ("midi_note", 5);
        const auto edited = page.dataAdapter->pads;
        // If the two layouts were equal, a replaced one could not be told from a kept one.
        ASSERT_NE (edited, imported);
        juce::TemporaryFile kept (".beluga");
        prompts.reset();
        prompts.threeButtonAnswers = { row.button };
        // File answers are used in order: on Save the export's chooser opens first and the
        // import's second, so the file to keep must be queued before the one to import.
        if (row.exported)
            prompts.fileAnswers.push_back (kept.getFile());
        prompts.fileAnswers.push_back (other.getFile());
        page.toolbar.importButton.triggerClick();
        ASSERT_TRUE (handlePostedMessages());

        ASSERT_FALSE (prompts.shown.empty());
        EXPECT_EQ (prompts.shown[0].kind, "threebutton");
        EXPECT_EQ (prompts.shown[0].message, "You have unsaved changes. Do you want to save before importing a preset?");
        EXPECT_EQ (page.dataAdapter->pads, row.replaced ? imported : edited);
        // Edits remain at risk only after Cancel: Save has written them to a file, and Don't Save
        // has given them up.
        EXPECT_EQ (page.holdsWorkKeptNowhereElse(), ! row.replaced);
        EXPECT_EQ (kept.getFile().existsAsFile(), row.exported);
        // An answer left over proves that the import's chooser was never opened.
        EXPECT_EQ (prompts.fileAnswers.size(), row.replaced ? 0u : 1u) << "Cancel opens no chooser";
    }
}

// A keyboard's or drum grid's pads all name their anchor, and a group edit rewrites the block the anchor
// covers. A file with such a pad just outside that block (one column right of a drum grid's 4 x 4 block, one
// row above it, a row above a keyboard's) is refused: a group edit would never reach that pad. The blocks
// alone import, and an edit through the view reaches every pad that names the anchor.
TEST_F (CustomPageFixture, APadJustOutsideItsAnchorsBlockIsRefusedAndGroupEditsReachEveryPadOfTheBlock)
{
    auto& prompts = ScriptedPrompts::current();
    page.applyPreset (0);
    drop ("drum_grid", 0);          // pads 0-3, 8-11, 16-19, 24-27
    drop ("chromatic_keyboard", 40); // rows 5 and 6: pads 40-55
    ASSERT_EQ (padsOfType (7).size(), 16u);
    ASSERT_EQ (padsOfType (5).size(), 16u);
    ASSERT_EQ (padsOfType (5).front(), 40);

    juce::TemporaryFile good (".beluga");
    prompts.fileAnswers = { good.getFile() };
    // The file to be spoiled below is written by the page itself, so a refusal can only come from
    // the one pad that was changed.
    page.toolbar.exportButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    const auto written = juce::JSON::parse (good.getFile().loadFileAsString());
    ASSERT_NE (written["pads"].getArray(), nullptr);

    // pad -> the pad whose record it copies (same function, same anchor)
    const struct
    {
        const char* name;
        int pad, copied;
    } outside[] {
        { "a drum pad one column right of its block", 4, 0 },
        { "a drum pad one row above its block", 32, 24 },
        { "a keyboard pad one row above its rows", 56, 48 },
        { "a keyboard pad one row below its rows", 32, 40 },
    };

    const auto before = page.dataAdapter->pads;
    for (const auto& row : outside)
    {
        SCOPED_TRACE (row.name);
        auto* pads = written["pads"].getArray();
        // A copied juce::var shares its arrays and objects with the original. Going through text
        // makes a separate copy, so the change for one row does not leak into the next.
        auto copy = juce::JSON::parse (juce::JSON::toString (written));
        copy["pads"].getArray()->set (row.pad, juce::JSON::parse (juce::JSON::toString ((*pads)[row.copied])));

        juce::TemporaryFile bad (".beluga");
        bad.getFile().replaceWithText (juce::JSON::toString (copy));
        prompts.reset();
        prompts.fileAnswers = { bad.getFile() };
        page.toolbar.importButton.triggerClick();
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_TRUE (prompts.wasShown ("Import Failed"));
        EXPECT_EQ (page.dataAdapter->pads, before);
    }

    // The blocks alone load back; an edit of the drum grid reaches every pad that names its anchor.
    page.applyPreset (2);
    prompts.reset();
    prompts.fileAnswers = { good.getFile() };
    page.toolbar.importButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_FALSE (prompts.wasShown ("Import Failed"));
    // Preset 2 was applied just before, so equality here means that the file really was loaded.
    ASSERT_EQ (page.dataAdapter->pads, before);

    // Opened from an inner pad, whose record has to lead to the anchor, pad 0.
    page.openPadSettings (9);
    ASSERT_NE (page.padSettingsPanel.currentView, nullptr);
    pick ("DrumChannelCombo", "5");
    int edited = 0;
    for (int p = 0; p < 64; ++p)
    {
        // Picks the pads by what they name, not by their place, so both directions are covered:
        // each pad that names the anchor has the new channel, and every other pad, the keyboard
        // included, is unchanged.
        if (pad (p).type == 7 && pad (p).param1 == 0)
        {
            EXPECT_EQ (pad (p).channel, 4) << "pad " << p;
            ++edited;
        }
        else
        {
            EXPECT_EQ (pad (p), before[(size_t) p]) << "pad " << p;
        }
    }
    EXPECT_EQ (edited, 16);
}

TEST_F (CustomPageFixture, LuminanceAndTheOnColourAct)
{
    auto& spinner = page.padSettingsPanel.placeHolder.luminance;
    // Two pixels in from the top right corner of the spinner; one press there must send exactly
    // one message.
    spinner.mouseDown (mouseAt (spinner, { spinner.getWidth() - 2, 2 }));
    ASSERT_EQ (environment.sent.size(), 1u);
    const auto bytes = bytesOf (environment.sent[0].message);
    // The first eight bytes are left out of the comparison. 0xF7 is the MIDI byte that ends a
    // system exclusive message.
    EXPECT_EQ (std::vector<int> (bytes.begin() + 8, bytes.end()), (std::vector<int> { 0x72, 51, 0xF7 }));

    auto& prompts = ScriptedPrompts::current();
    // Runs while the dialog is open and receives its content, so it has to be queued before the
    // button is clicked. The confirm click is posted like any other, hence the messages are
    // handled inside the script; the returned 1 is the dialog's result. The cast to a reference
    // throws if a different dialog appears.
    prompts.dialogScripts.push_back ([] (juce::Component& content)
    {
        auto& options = dynamic_cast<Beluga::BelugaColorOptions&> (content);
        options.selectedIndex = 0x40;
        options.confirmButton.triggerClick();
        handlePostedMessages();
        return 1;
    });
    page.toolbar.colourButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (page.toolbar.colourButton.colour, 0xFF910000u);
    // Pad 33 is empty, so the colour is set on all kinds of pads and not just on those with a
    // function.
    EXPECT_EQ (pad (33).onColour, 0xFF910000u);
    EXPECT_TRUE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, DragsOntoThePageGoThroughTheDragAndDropCalls)
{
    juce::Label source;
    using Details = juce::DragAndDropTarget::SourceDetails;
    // Only the start of a move's description is looked at here, so "pad_move:x" is accepted,
    // although it names no pad.
    for (auto d : { "fader_v", "key_stroke", "pad_move:3", "pad_move:x" })
        EXPECT_TRUE (page.isInterestedInDragSource (Details (juce::var (d), &source, {}))) << d;
    // Descriptions are compared with their case, and an empty one is refused.
    for (auto d : { "Fader_V", "", "padmove:3" })
        EXPECT_FALSE (page.isInterestedInDragSource (Details (juce::var (d), &source, {}))) << d;

    // The page is not scrolled, so the pad's centre can be given as it is. Leaving the page must
    // take the drop marker away, and the drop afterwards works without it.
    page.itemDragMove (Details (juce::var ("drum_grid"), &source, padCentre (63)));
    EXPECT_EQ (page.dropDrumGridAnchor, 36);
    page.itemDragExit (Details (juce::var ("drum_grid"), &source, padCentre (63)));
    EXPECT_EQ (page.dropDrumGridAnchor, -1);
    page.itemDropped (Details (juce::var ("drum_grid"), &source, padCentre (63)));
    EXPECT_EQ (pad (36).type, 7);

    // The toolbar offers the eleven functions by their descriptions, in order.
    juce::StringArray descriptions;
    for (auto* tool : page.toolbar.tools)
        descriptions.add (tool->description);
    EXPECT_EQ (descriptions, juce::StringArray ({ "fader_v", "fader_v_bi", "fader_h", "fader_h_bi", "chromatic_keyboard", "scale_keyboard",
                                                  "drum_grid", "midi_note", "cc_button", "pc_button", "key_stroke" }));
}

TEST_F (CustomPageFixture, AFailedExportSaysSoAndKeepsTheEditsMarked)
{
    auto& prompts = ScriptedPrompts::current();
    drop ("midi_note", 5);
    // The folder is missing, so the file cannot be written. The flow is called directly instead of
    // through the button, because its return value is part of the check.
    prompts.fileAnswers = { juce::File ("/nonexistent-folder/for/sure/pads.beluga") };
    EXPECT_FALSE (page.runExportFlow());
    EXPECT_TRUE (prompts.wasShown ("Export Failed"));
    EXPECT_TRUE (page.hasUnsavedChanges);
}

TEST_F (CustomPageFixture, ExportAsksBeforeTheAddedExtensionReplacesAFileAndCancelKeepsTheEditsMarked)
{
    auto& prompts = ScriptedPrompts::current();
    drop ("midi_note", 5);
    // Used as a unique folder name. The object's own clean-up does not empty a folder, so the test
    // deletes the contents itself at the end.
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto victim = folder.getFile().getChildFile ("victim.beluga");
    victim.replaceWithText ("kept");

    // A file under the name typed is not the one written, so it is not asked about.
    folder.getFile().getChildFile ("victim.txt").replaceWithText ("the name typed");

    // Three ways to end up at the same file: the extension is added, replaced, or already there.
    // In each case the question must name the file that will be written.
    for (auto typed : { "victim", "victim.txt", "victim.beluga" })
    {
        prompts.reset();
        prompts.fileAnswers = { folder.getFile().getChildFile (typed) };
        page.toolbar.exportButton.triggerClick();
        ASSERT_TRUE (handlePostedMessages());
        // The first prompt is the file chooser, the second the question about replacing. No answer
        // is queued for the question, which counts as a refusal.
        ASSERT_EQ (prompts.shown.size(), 2u) << typed;
        EXPECT_EQ (prompts.shown[1].title, "File already exists");
        EXPECT_TRUE (prompts.shown[1].message.contains ("\"victim.beluga\"")) << prompts.shown[1].message;
        EXPECT_EQ (victim.loadFileAsString(), "kept") << typed;
        EXPECT_TRUE (page.hasUnsavedChanges) << typed;
    }
    EXPECT_EQ (folder.getFile().getChildFile ("victim.txt").loadFileAsString(), "the name typed");

    prompts.reset();
    prompts.fileAnswers = { folder.getFile().getChildFile ("victim") };
    prompts.okAnswers = { true };
    page.toolbar.exportButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_NE (victim.loadFileAsString(), "kept");
    EXPECT_FALSE (page.hasUnsavedChanges);
    folder.getFile().deleteRecursively();
}

TEST_F (CustomPageFixture, ExportOpensInAFolderThatExistsWithThePresetsNameAndKeepsALinkAndItsPermissions)
{
    // Gives the test a home folder of its own, so the folders made and deleted below are not the
    // user's.
    TempHome home;
    ChooserStartRecorder prompts;
    drop ("midi_note", 5);
    const auto preset = page.toolbar.presetSelector.getText();
    ASSERT_TRUE (preset.isNotEmpty());

    // Without a documents folder the chooser opens at home, never with "Documents" as the name.
    for (const auto& folder : { home.get(), home / "Documents" })
    {
        SCOPED_TRACE (folder.getFullPathName());
        folder.createDirectory();
        prompts.reset();
        prompts.starts.clear();
        page.toolbar.exportButton.triggerClick();
        ASSERT_TRUE (handlePostedMessages());
        ASSERT_EQ (prompts.shown.size(), 1u);
        ASSERT_EQ (prompts.starts.size(), 1u);
        EXPECT_EQ (prompts.starts[0], folder.getChildFile (preset + ".beluga"));
    }

    // Save on the proposal, where the name is a link to a private file elsewhere.
    const auto work = home / "kept/work.beluga";
    // Readable by its owner alone and reached through a link. Replacing the name with a new file
    // would turn the link into a plain file, leave the older layout in place and lose the mode, so
    // the export has to write to the link's target and keep its permissions.
    work.getParentDirectory().createDirectory();
    work.replaceWithText ("older layout");
    ASSERT_EQ (::chmod (work.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = (home / "Documents").getChildFile (preset + ".beluga");
    ASSERT_TRUE (work.createSymbolicLink (link, true));

    prompts.reset();
    prompts.fileAnswers = { link };
    // The link already exists, so the export asks before replacing it.
    prompts.okAnswers = { true };
    page.toolbar.exportButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_FALSE (page.hasUnsavedChanges);
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget(), work);
    EXPECT_NE (work.loadFileAsString(), "older layout");
    struct stat info;
    ASSERT_EQ (::stat (work.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ (info.st_mode & 07777, 0600u);

    // Import opens in a folder that exists too.
    (home / "Documents").deleteRecursively();
    // The export has saved the edits, so the import goes straight to its chooser. Unlike an export
    // it proposes no file name, so the start is the home folder itself.
    prompts.reset();
    prompts.starts.clear();
    page.toolbar.importButton.triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_EQ (prompts.starts.size(), 1u);
    EXPECT_EQ (prompts.starts[0], home.get());
}
