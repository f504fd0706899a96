/*
 * Draws a grid of bars and keeps its ruler, position indicator and lasso in step with its size. A
 * new bar count or width goes through updateSize(); when that changes the size, resized() places
 * the ruler and the indicator again and repaints. The selection calls and the lasso share one set
 * of selected items. Left-button drags without the command key feed the lasso, which calls back
 * findLassoItemsInArea() for what it covers. A position passed on to the listener moves the
 * indicator only if the listener agrees.
 */
#include "MidiGrid.h"
#include "PianoGridColours.h"
#include "PianoGridHeader.h"
#include "PianoGridIndicator.h"

namespace ferrocast::widgets
{

namespace
{
    // Widths are kept within what a component can hold, whatever the caller asks for.
    int limitedWidth (juce::int64 width)
    {
        return (int) juce::jlimit ((juce::int64) 0, (juce::int64) (1 << 24), width);
    }
}

MidiGrid::MidiGrid()
{
    // The look and feel's value for this identifier is replaced, as every grid expects black.
    getLookAndFeel().setColour (blackKeyRowLineColourId, juce::Colours::black);

    header = std::make_unique<PianoGridHeader> (this);
    addAndMakeVisible (*header);

    indicator = std::make_unique<PianoGridIndicator> (this);
    addAndMakeVisible (*indicator);

    lasso = std::make_unique<juce::LassoComponent<MidiGridItem*>>();
    addChildComponent (*lasso);

    setIndicatorPosition (0.0f);
}

MidiGrid::~MidiGrid()
{
    header.reset();
    indicator.reset();
    lasso.reset();
    deleteAllItems();
}

void MidiGrid::deleteAllItems()
{
    // The selection holds bare pointers to the items, so it is emptied before they are deleted;
    // the other order would leave it dangling.
    selection.deselectAll();
    items.clear (true);
}

//==============================================================================
void MidiGrid::setNumBars (int newNumBars)
{
    numBars = newNumBars;
    updateSize();
}

void MidiGrid::setBarWidth (int newBarWidth)
{
    barWidth = newBarWidth;

    // The header's own width follows the grid's only while its autoBarWidth flag is off.
    if (! header->autoBarWidth)
        header->barWidth = newBarWidth;

    updateSize();
}

void MidiGrid::updateSize()
{
    // Multiplied in 64 bits: 100000 bars of 50000 pixels make 5000000000, too much for an int, and
    // limitedWidth() cuts that to 16777216. A negative count or width counts as 0.
    const auto barsWidth = (juce::int64) juce::jmax (0, numBars) * (juce::int64) juce::jmax (0, barWidth);
    setSize (limitedWidth (barsWidth + xOffset), getHeight());
}

void MidiGrid::setHeaderXOffset (int x)
{
    header->xOffset = x;
    header->repaint();
}

void MidiGrid::setHeaderVisible (bool shouldBeVisible)
{
    header->setVisible (shouldBeVisible);
    repaint();
}

void MidiGrid::showIndicator (bool shouldBeVisible)
{
    indicator->setVisible (shouldBeVisible);
}

void MidiGrid::setIndicatorPosition (float position)
{
    // NaN and both infinities become 0; finite values are clamped, so 1.5 becomes 1. The fraction
    // is kept so that resized() can place the indicator again.
    indicatorPosition = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    placeIndicator();
    indicator->toFront (false);
}

void MidiGrid::placeIndicator()
{
    // Measured over the bar area, so the position means the same before and after a resize.
    const int barArea = juce::jmax (0, getWidth() - xOffset);
    // With a width of 840 and an xOffset of 40, position 0.25 gives 40 + 200 = 240.
    const int x = xOffset + (int) std::nearbyint (indicatorPosition * (float) barArea);
    indicator->setBounds (x, 0, indicatorWidth, getHeight());
}

int MidiGrid::getVisibleBars() const
{
    if (numBars < 1)
        return 0;

    // Stops at the first bar that starts beyond the width: with bars of 100 in 350 pixels, index 4
    // starts at 400, so 4 is returned. The 64-bit product keeps large counts from overflowing.
    for (int i = 0; i < numBars; ++i)
        if ((juce::int64) i * barWidth > getWidth())
            return i;

    return numBars;
}

void MidiGrid::selectNote (MidiGridItem* item, bool deselectOthers)
{
    if (deselectOthers && ! (selection.getNumSelected() == 0))
        selection.deselectAll();

    // A null item with deselectOthers set just clears the selection.
    if (item != nullptr)
        selection.addToSelection (item);
}

void MidiGrid::clearNotesSelection()
{
    if (! (selection.getNumSelected() == 0))
        selection.deselectAll();
}

bool MidiGrid::isAddOrResizeEvent (const juce::MouseEvent& e) noexcept
{
    return e.mods.isCommandDown() && e.mods.isLeftButtonDown();
}

// The command key alone separates this from isAddOrResizeEvent(), so no event counts as both.
bool MidiGrid::isLassoEvent (const juce::MouseEvent& e) noexcept
{
    return e.mods.isLeftButtonDown() && ! e.mods.isCommandDown();
}

void MidiGrid::notifyListenersOfTimeSignatureChange()
{
    if (listener != nullptr)
        listener->timeSignatureChanged (numBars, timeDivision);
}

void MidiGrid::notifyListenersOfPlayingPositionChanged (float position)
{
    // The listener can refuse by returning false; the indicator then stays put, as it does without
    // a listener.
    if (listener != nullptr && listener->playingPositionChanged (position))
        setIndicatorPosition (position);
}

//==============================================================================
void MidiGrid::findLassoItemsInArea (juce::Array<MidiGridItem*>& results, const juce::Rectangle<int>& area)
{
    // An item belongs to the lasso when its top-left corner does, however much of it is inside.
    for (auto* item : items)
    {
        if (area.contains (item->getPosition()))
        {
            results.addIfNotAlreadyThere (item);
            selection.addToSelection (item);
        }
        else
        {
            // Items outside are dropped as well, so the selection follows a lasso that shrinks,
            // not only one that grows.
            selection.deselect (item);
        }
    }
}

juce::SelectedItemSet<MidiGridItem*>& MidiGrid::getLassoSelection()
{
    return selection;
}

void MidiGrid::mouseDown (const juce::MouseEvent& e)
{
    // Cleared before beginLasso(), which remembers the selection it finds as its starting point. A
    // press of another button clears it too.
    if (! (selection.getNumSelected() == 0))
        selection.deselectAll();

    if (isLassoEvent (e))
    {
        lasso->endLasso(); // a lasso whose release never arrived must not linger
        lasso->toFront (false);
        lasso->beginLasso (e, this);
    }
}

void MidiGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (isLassoEvent (e))
        lasso->dragLasso (e);
}

void MidiGrid::mouseUp (const juce::MouseEvent& e)
{
    if (isLassoEvent (e))
        lasso->endLasso();
}

//==============================================================================
void MidiGrid::paint (juce::Graphics& g)
{
    paintBarLines (g, 0.0f);
}

void MidiGrid::resized()
{
    // The ruler spans the whole grid; its own x offset marks where bar 1 begins.
    header->setBounds (0, 0, getWidth(), headerHeight);
    placeIndicator();
    repaint();
}

void MidiGrid::paintBarLines (juce::Graphics& g, float top)
{
    const auto baseColour = PianoGridColours::find (*this, barLineColourId);
    const auto numberColour = PianoGridColours::find (*this, barNumberColourId);
    const auto lineColour = baseColour.darker (1.0f);
    const auto accentColour = baseColour.brighter (1.0f);

    const int steps = juce::jmax (1, timeDivision);
    // The grid draws the numbers only while the header is hidden, which is why setHeaderVisible()
    // repaints the grid as well.
    const bool numbersInGrid = ! header->isVisible();
    const float bottom = (float) getHeight();

    // Lines per bar: step lines only where the bar is wide enough to tell them apart.
    int linesPerBar = 1;

    if (subdivisionLines && barWidth >= 20)
    {
        if (barWidth < 80)         linesPerBar = steps;
        else if (barWidth < 200)   linesPerBar = 2 * steps;
        else if (barWidth < 440)   linesPerBar = 4 * steps;
        else if (barWidth < 920)   linesPerBar = 8 * steps;
        else if (barWidth < 1050)  linesPerBar = 16 * steps;
    }

    int group = linesPerBar / steps;
    if (group < 2)
        group = 1;

    float x = 0.0f;

    // Captures x by reference, so each call places the number by the line about to be drawn.
    auto drawBarNumber = [&] (int bar, int labelOffset)
    {
        g.setColour (numberColour);
        g.drawFittedText (juce::String (bar),
                          (int) x + labelOffset + xOffset, getHeight() - 24, 40, 22,
                          juce::Justification::left, 1);
    };

    if (numBars >= 1 && barWidth > 0)
    {
        // Kept as a float so that rounding does not add up along the grid: 100 pixels with 8 lines
        // give 12.5, and the lines fall at 0, 12, 25 and 37.
        const float spacing = (float) barWidth / (float) linesPerBar;
        const int labelOffset = (int) (spacing * 0.5f);
        int bar = 0;

        while ((float) getWidth() >= x)
        {
            ++bar;

            if (numbersInGrid)
                drawBarNumber (bar, labelOffset);

            g.setColour (lineColour);
            g.drawVerticalLine ((int) x + xOffset, top, bottom);
            x += spacing;

            for (int j = 1; j < linesPerBar; ++j)
            {
                if (numbersInGrid)
                    drawBarNumber (bar, labelOffset);

                g.setColour ((j % group) != 0 ? accentColour : baseColour);
                g.drawVerticalLine ((int) x + xOffset, top, bottom);
                x += spacing;
            }

            if (bar >= numBars)
                break;
        }
    }

    // Closes the last bar drawn. Without bars, or with a bar width of 0, x is still 0 and this
    // single line stands at xOffset.
    g.setColour (baseColour);
    g.drawVerticalLine ((int) x + xOffset, top, bottom);
}

} // namespace ferrocast::widgets
