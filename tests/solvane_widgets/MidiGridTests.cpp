/*
 * Drives a MidiGrid directly, setting its fields and handing made-up mouse events to its handlers,
 * then reads back pixel bounds, selection and listener calls. Horizontal places share one rule:
 * xOffset plus the bars' total width gives the grid's width, and the play line's position is a
 * fraction of those bars alone. Each test builds its own grid, so nothing carries over between
 * them.
 */
#include "GridTestSupport.h"

#include <MidiGrid.h>
#include <PianoGridHeader.h>
#include <PianoGridIndicator.h>

using namespace gridtest;

namespace
{
    struct PositionListener : public MidiGridListener
    {
        void timeSignatureChanged (int bars, int division) override { signatures.push_back ({ bars, division }); }
        // The position is recorded before the answer is given, so a refused move still shows up in
        // positions.
        bool playingPositionChanged (float position) override { positions.push_back (position); return accept; }

        std::vector<std::pair<int, int>> signatures;
        std::vector<float> positions;
        bool accept = true;
    };

    /** A plain item for the generic grid. */
    MidiGridItem* addItem (MidiGrid& grid, juce::Rectangle<int> bounds)
    {
        // JUCE's addAndMakeVisible takes no ownership of a child, and the item has to be entered
        // in the grid's own items list as well.
        auto* item = new MidiGridItem();
        item->setBounds (bounds);
        grid.addAndMakeVisible (item);
        grid.items.add (item);
        return item;
    }
}

TEST (MidiGrid, FreshGridAndItsSize)
{
    MidiGrid grid;
    EXPECT_EQ (grid.barWidth, 12);
    EXPECT_EQ (grid.numBars, 1);
    EXPECT_EQ (grid.getTimeDivision(), 4);
    EXPECT_EQ (grid.getSnapQuantize(), 1);
    EXPECT_TRUE (grid.header->isVisible());
    EXPECT_TRUE (grid.indicator->isVisible());
    EXPECT_EQ (grid.indicator->getX(), 0);
    bool clicks = true, childClicks = true;
    grid.indicator->getInterceptsMouseClicks (clicks, childClicks);
    // With both flags off, JUCE passes a click on the play line to whatever lies under it.
    EXPECT_FALSE (clicks || childClicks);
    // The header starts with a bar width of its own, unlike the grid's 12, until setBarWidth hands
    // one on.
    EXPECT_EQ (grid.header->barWidth, 130);

    grid.setSize (10, 77);
    grid.xOffset = 52;
    grid.setBarWidth (80);
    grid.setNumBars (8);
    // 52 + 8 * 80 = 692; the height of 77 is left as it was.
    EXPECT_EQ (grid.getWidth(), 692);
    EXPECT_EQ (grid.getHeight(), 77);
    EXPECT_EQ (grid.header->barWidth, 80);

    grid.header->autoBarWidth = true;
    grid.setBarWidth (30);
    // With autoBarWidth set, the header keeps its 80 while the grid goes to 30.
    EXPECT_EQ (grid.header->barWidth, 80);

    // Nonsense sizes leave a usable grid.
    grid.setNumBars (-3);
    // A negative count takes up no width, which leaves only the offset of 52.
    EXPECT_EQ (grid.getWidth(), 52);
}

TEST (MidiGrid, VisibleBarsCountBarsBeginningInsideTheWidth)
{
    // At width 100, bars of 30 begin at 0, 30, 60 and 90, hence 4, capped by the number of bars
    // there are.
    struct Case { int width; int barWidth; int bars; int expected; };
    const Case cases[] = {
        { 100, 30, 8, 4 },
        { 100, 30, 3, 3 },
        { 100, 30, 0, 0 },
        { 90, 30, 8, 4 },   // a bar starting exactly at the edge still counts
    };

    for (const auto& c : cases)
    {
        MidiGrid grid;
        grid.numBars = c.bars;
        grid.barWidth = c.barWidth;
        grid.setSize (c.width, 10);
        EXPECT_EQ (grid.getVisibleBars(), c.expected) << c.width << " / " << c.barWidth;
    }
}

TEST (MidiGrid, LassoSelectsItemsWhoseTopLeftCornerItEncloses)
{
    MidiGrid grid;
    grid.setSize (400, 300);
    auto* inside = addItem (grid, { 50, 50, 20, 10 });
    // Its left edge at 9 misses the band, which starts at x = 10, though nearly all the rest lies
    // within.
    auto* mostlyInside = addItem (grid, { 9, 60, 100, 10 });   // corner just left of the band
    auto* outside = addItem (grid, { 200, 200, 10, 10 });
    grid.selectNote (outside, true);

    grid.mouseDown (mouseEvent (grid, { 10, 20 }, mods (left), { 10, 20 }));
    // A plain press drops the earlier selection before any band is drawn.
    EXPECT_FALSE (outside->isSelected);

    grid.mouseDrag (mouseEvent (grid, { 150, 150 }, mods (left), { 10, 20 }, true));
    EXPECT_TRUE (grid.lasso->isVisible());
    EXPECT_TRUE (inside->isSelected);
    EXPECT_FALSE (mostlyInside->isSelected);
    EXPECT_FALSE (outside->isSelected);

    // Shrinking the band drops what it no longer encloses.
    grid.mouseDrag (mouseEvent (grid, { 40, 40 }, mods (left), { 10, 20 }, true));
    // The band now ends at 40, short of the item's corner at 50.
    EXPECT_FALSE (inside->isSelected);
    grid.mouseDrag (mouseEvent (grid, { 150, 150 }, mods (left | shift), { 10, 20 }, true));
    grid.mouseUp (mouseEvent (grid, { 150, 150 }, mods (left), { 10, 20 }, true));
    EXPECT_FALSE (grid.lasso->isVisible());
    // Comparing the whole array also rules out a duplicate entry, since the item was selected,
    // dropped and selected again.
    EXPECT_EQ (grid.selection.getItemArray(), juce::Array<MidiGridItem*> ({ inside }));

    // Command and left clears the selection and draws no band.
    grid.mouseDown (mouseEvent (grid, { 10, 20 }, mods (left | command), { 10, 20 }));
    grid.mouseDrag (mouseEvent (grid, { 150, 150 }, mods (left | command), { 10, 20 }, true));
    EXPECT_EQ (grid.selection.getNumSelected(), 0);
    EXPECT_FALSE (grid.lasso->isVisible());
    grid.mouseUp (mouseEvent (grid, { 150, 150 }, mods (left | command), { 10, 20 }, true));
}

TEST (MidiGrid, IndicatorKeepsItsPlaceAcrossResizes)
{
    MidiGrid grid;
    grid.xOffset = 52;
    grid.setBarWidth (100);
    grid.setNumBars (4);
    grid.setSize (grid.getWidth(), 200);

    grid.setIndicatorPosition (0.25f);
    // 52 + 0.25 * 400 = 152.
    EXPECT_EQ (grid.indicator->getBounds(), juce::Rectangle<int> (152, 0, 2, 200));

    // Repeated layouts must not let the line drift, as rounding or adding the offset again would.
    for (int i = 0; i < 3; ++i)
        grid.resized();

    EXPECT_EQ (grid.indicator->getX(), 152);
    EXPECT_FLOAT_EQ (grid.getIndicatorPosition(), 0.25f);

    grid.setNumBars (8);
    // The fraction is kept, not the pixel: 52 + 0.25 * 800 = 252.
    EXPECT_EQ (grid.indicator->getX(), 252);

    grid.setIndicatorPosition (7.0f);
    // A position beyond 1 is held at the end of the last bar, 52 + 800 = 852, and the line is 2
    // wide.
    EXPECT_EQ (grid.indicator->getRight(), 852 + 2);
}

TEST (MidiGrid, HeaderClickAsksTheListenerBeforeMovingThePlayLine)
{
    MidiGrid grid;
    PositionListener positions;
    grid.listener = &positions;
    grid.xOffset = 52;
    grid.setHeaderXOffset (52);
    grid.setBarWidth (100);
    grid.setNumBars (4);
    grid.setSize (grid.getWidth(), 100);

    auto& header = *grid.header;
    EXPECT_EQ (header.getBounds(), juce::Rectangle<int> (0, 0, 452, MidiGrid::headerHeight));

    positions.accept = false;
    header.mouseUp (mouseEvent (header, { 252, 5 }, mods (left), { 252, 5 }));
    // The refused click leaves the line at the start of the first bar.
    EXPECT_EQ (grid.indicator->getX(), 52);

    positions.accept = true;
    header.mouseUp (mouseEvent (header, { 252, 5 }, mods (left), { 252, 5 }));
    // (252 - 52) / 400 = 0.5, reported once for the refused click and once for the accepted one.
    EXPECT_EQ (positions.positions, (std::vector<float> { 0.5f, 0.5f }));
    EXPECT_EQ (grid.indicator->getX(), 252);

    grid.notifyListenersOfTimeSignatureChange();
    // Four bars from setNumBars, and the division of 4 a new grid starts with.
    EXPECT_EQ (positions.signatures, (std::vector<std::pair<int, int>> { { 4, 4 } }));
}
