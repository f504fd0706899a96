/*
 * Exercises single device cards, the row that lays them out and the Preview card's picture, with
 * no page around them. Components are built directly, given a size and driven by calling their
 * mouse handlers, timer callback or onClick by hand, while lambdas collect what they report. Sizes
 * are checked against fixed margins: an open card adds 16 to its editor's width and 42 to its
 * height. Closing a card is posted, so that test has to run the message loop before it looks at
 * the result.
 */
#include "beluga/lights/Preview.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/pages/lights/ChainContent.h"
#include "beluga/pages/lights/DeviceEditorFactory.h"

#include "../PageTestSupport.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;

namespace
{
// Stands in for a real editor with a preferred size chosen by the test, so the card's arithmetic
// can be predicted exactly.
struct SizedEditor : DeviceEditor
{
    SizedEditor (int w, int h) : width (w), height (h) {}
    int preferredWidth() const override { return width; }
    int preferredHeight() const override { return height; }
    int width, height;
};

juce::MouseEvent doubleClickAt (juce::Component& c, juce::Point<int> at)
{
    const auto now = juce::Time::getCurrentTime();
    // The event and its originator are both c, so the position is in c's own coordinates. The
    // press point equals the position, the click count is 2 and the drag flag is false: a double
    // click without movement.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at.toFloat(), now, 2, false);
}

void runPosted()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace

TEST (DeviceControlLayout, SizesFollowTheEditorAndTheCollapseState)
{
    DeviceControl plain ("Mute");
    EXPECT_EQ (160, plain.preferredWidth());
    EXPECT_EQ (120, plain.preferredHeight());

    DeviceControl card ("Paint");
    card.editor = std::make_unique<SizedEditor> (240, 336);
    card.editorWidth = 240;
    card.editorHeight = 336;
    // 240 + 16 = 256 and 336 + 42 = 378.
    EXPECT_EQ (256, card.preferredWidth());
    EXPECT_EQ (378, card.preferredHeight());

    card.setSize (256, 378);
    // The height splits into 34 above the editor, 336 for it and 8 below; the width leaves 8 on
    // either side.
    EXPECT_EQ (juce::Rectangle<int> (8, 34, 240, 336), card.editor->getBounds());
    // The button keeps 5 pixels from the right edge: 256 - 16 - 5 = 235.
    EXPECT_EQ (juce::Rectangle<int> (235, 5, 16, 16), card.closeButton.getBounds());

    card.setCollapsed (true);
    // The collapsed size is fixed and takes nothing from the 240 x 336 editor.
    EXPECT_EQ (30, card.preferredWidth());
    EXPECT_EQ (220, card.preferredHeight());
    EXPECT_FALSE (card.editor->isVisible());
    EXPECT_FALSE (card.titleLabel.isVisible());
}

TEST (DeviceControlMouse, DoubleClicksToggleOnTheTitleOrAnywhereWhenCollapsed)
{
    DeviceControl card ("Hold");
    card.editor = std::make_unique<SizedEditor> (180, 90);
    card.setSize (196, 132);
    std::vector<bool> reported;
    card.onCollapse = [&] (bool c) { reported.push_back (c); };

    card.mouseDoubleClick (doubleClickAt (card, { 60, 80 })); // the body: nothing
    EXPECT_FALSE (card.collapsed);
    // y = 26 is above the editor's top at 34, so it counts as the title.
    card.mouseDoubleClick (doubleClickAt (card, { 60, 26 }));
    EXPECT_TRUE (card.collapsed);
    // Once collapsed, a point far below the title opens the card too.
    card.mouseDoubleClick (doubleClickAt (card, { 10, 200 }));
    EXPECT_FALSE (card.collapsed);
    EXPECT_EQ ((std::vector<bool> { true, false }), reported);
    EXPECT_TRUE (card.editor->isVisible());
}

TEST (DeviceControlActivity, OneSignalLightsTheDotForNineTicks)
{
    DeviceControl card ("Delay");
    card.pulseActivity();
    EXPECT_FLOAT_EQ (1.0f, card.activity);
    EXPECT_TRUE (card.isActivityTimerRunning());
    int ticks = 0;
    // The cap ends the loop if the timer fails to stop. Ticks are delivered by hand, so the count
    // does not depend on real time.
    while (card.isActivityTimerRunning() && ticks < 100)
    {
        card.timerCallback();
        ++ticks;
    }
    EXPECT_EQ (9, ticks);
    EXPECT_FLOAT_EQ (0.0f, card.activity);
}

TEST (DeviceControlClose, TheCloseButtonIsPostedAndSkipsADeletedCard)
{
    int closes = 0;
    auto card = std::make_unique<DeviceControl> ("Flip");
    card->onClose = [&] { ++closes; card.reset(); }; // the owner deletes the card from its callback
    card->closeButton.onClick();
    // Nothing may have run yet: onClose deletes the card, and with it the button whose onClick
    // would still be on the stack.
    EXPECT_EQ (0, closes);
    runPosted();
    EXPECT_EQ (1, closes);
    EXPECT_EQ (nullptr, card);

    auto gone = std::make_unique<DeviceControl> ("Flip");
    gone->onClose = [&] { ++closes; };
    gone->closeButton.onClick();
    // The card goes between the click and the delivery of its message, so the posted call has to
    // notice and leave the count at 1.
    gone.reset();
    runPosted();
    EXPECT_EQ (1, closes);
}

TEST (DeviceControlMenu, TheTitleMenuEntriesInOrder)
{
    EXPECT_EQ (juce::StringArray ({ "Cut", "Copy", "Duplicate", "Paste", "Replace", "Mute", "Group", "Multi", "Choke", "Import", "Export" }),
               DeviceControl::titleMenuEntries (false));
    EXPECT_EQ (juce::String ("Unmute"), DeviceControl::titleMenuEntries (true)[5]);
}

TEST (ChainContentRow, AnEmptyRowHoldsOnlyTwoAddButtons)
{
    ChainContent row;
    row.rebuild();
    // 8 + 24 + 8 for the left button and 24 + 8 for the right one give 72.
    EXPECT_EQ (72, row.getWidth());
    EXPECT_EQ (2u, row.addButtons.size());
    EXPECT_TRUE (row.cards.empty());
}

TEST (ChainContentRow, CardsAreCentredAndTheAddButtonsInsertAtBothEnds)
{
    ChainContent row;
    row.setSize (1000, 400);
    row.items = { { "Paint" }, { "Preview" }, { "Mute" } };
    std::vector<int> added;
    row.onAdd = [&] (int i) { added.push_back (i); };
    row.rebuild();

    ASSERT_EQ (3u, row.cards.size());
    ASSERT_EQ (1u, row.previews.size());
    // The Preview is in both lists: cards owns it, previews points at the same object.
    EXPECT_EQ (row.cards[1].get(), row.previews[0]);
    // W = 72 + (160 + 8) + (216 + 8) + (160 + 8) = 632, H = 145 at least 120 -> 145.
    const int mx = (1000 - 632) / 2, my = (400 - 145) / 2;
    EXPECT_EQ (juce::Rectangle<int> (mx + 8, my + (145 - 24) / 2, 24, 24), row.addButtons[0]->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (mx + 40, my + (145 - 120) / 2, 160, 120), row.cards[0]->getBounds());
    // 208 = 40 + 160 + 8, past the first card and its gap. The last button follows at 208 + 224 +
    // 168 = 600.
    EXPECT_EQ (juce::Rectangle<int> (mx + 208, my, 216, 145), row.cards[1]->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (mx + 600, my + (145 - 24) / 2, 24, 24), row.addButtons[1]->getBounds());

    row.addButtons[0]->onClick();
    row.addButtons[1]->onClick();
    // The left button gives index 0, the right one the item count, so an insert there appends.
    EXPECT_EQ ((std::vector<int> { 0, 3 }), added);

    std::vector<std::pair<int, bool>> inputs;
    row.onPreviewInput = [&] (int p, bool d) { inputs.push_back ({ p, d }); };
    row.previews[0]->onInput (45, true);
    EXPECT_EQ ((std::vector<std::pair<int, bool>> { { 45, true } }), inputs);
}

TEST (PreviewControlPicture, CellsArePositionsOfTheController)
{
    // The first row has 8 cells, positions 1 to 8; each later row has 9 and starts 10 positions
    // further on. Cell 17 is 9 past cell 8, so it opens the second of those rows at 21.
    const std::vector<std::pair<int, int>> table { { 0, 1 }, { 7, 8 }, { 8, 11 }, { 15, 18 }, { 16, 19 }, { 17, 21 },
                                                   { 71, 81 }, { 78, 88 }, { 79, 89 } };
    for (auto [cell, position] : table)
        EXPECT_EQ (position, PreviewControl::cellPosition (cell)) << cell;
}

TEST (PreviewControlPicture, AReleaseOutsideThePictureReportsThePressedCell)
{
    PreviewControl card;
    card.setSize (216, 145);
    EXPECT_EQ (200, card.body.getWidth());
    EXPECT_EQ (103, card.body.getHeight());

    std::vector<std::pair<int, bool>> inputs;
    card.onInput = [&] (int p, bool d) { inputs.push_back ({ p, d }); };
    // Row 3, column 4 after the first 8 cells: cell 39, position 11 + 30 + 4 = 45.
    int cell45 = 8 + 9 * 3 + 4;
    ASSERT_EQ (45, PreviewControl::cellPosition (cell45));
    auto centre = card.cells[(size_t) cell45].getCentre();
    EXPECT_EQ (cell45, card.cellAt (centre));
    card.mouseDown (belugatest::mouseAt (card, centre));
    // The release lands far outside the card but must still report position 45 as up, or whoever
    // listens would take it as held.
    card.mouseUp (belugatest::mouseAt (card, { 500, 500 }, centre, true));
    EXPECT_EQ ((std::vector<std::pair<int, bool>> { { 45, true }, { 45, false } }), inputs);
    // -1 means that no press is pending.
    EXPECT_EQ (-1, card.pressedCell);

    // No two cells overlap, and all lie within the body grown by the 2-pixel margin.
    for (size_t i = 0; i < card.cells.size(); ++i)
    {
        EXPECT_TRUE (card.body.expanded (3).contains (card.cells[i])) << i;
        for (size_t j = i + 1; j < card.cells.size(); ++j)
            EXPECT_FALSE (card.cells[i].reduced (2).intersects (card.cells[j].reduced (2))) << i << " " << j;
    }
}

TEST (PreviewControlPicture, ANarrowBodyScalesTheCellsDown)
{
    PreviewControl wide, narrow;
    wide.setSize (216, 145);
    narrow.setSize (116, 145);
    // 116 - 16 = 100. The height follows the width, down to about half of the 103 that a 200-pixel
    // body gets.
    EXPECT_EQ (100, narrow.body.getWidth());
    EXPECT_EQ (51, narrow.body.getHeight());
    EXPECT_LT (narrow.cells[40].getWidth(), wide.cells[40].getWidth());
    EXPECT_LT (narrow.cells[40].getHeight(), wide.cells[40].getHeight());
}

TEST (DeviceEditorFactory, OperatorsWithoutAnEditorOfTheirOwnGetNone)
{
    EXPECT_EQ (nullptr, makeDeviceEditor (nullptr));
    Preview preview;
    EXPECT_EQ (nullptr, makeDeviceEditor (&preview));
}
