/*
 * Puts a grid inside a scrolling viewport and sizes it from its own bar, row and offset settings.
 * When the visible area changes, a callback moves the grid's key column sideways to match. The
 * grid and the viewport refer to each other, so setup and teardown follow a fixed order.
 */
#include "PianoRollComponent.h"
#include "PianoRollViewport.h"
#include "PianoRow.h"

namespace ferrocast::widgets
{

PianoRollComponent::PianoRollComponent()
{
    grid = std::make_unique<PianoGrid>();
    addAndMakeVisible (*grid);

    auto rollViewport = std::make_unique<PianoRollViewport>();

    // The key column stays at the visible left edge while the notes scroll.
    rollViewport->onVisibleAreaChanged = [this] (juce::Rectangle<int> area)
    {
        if (grid != nullptr && grid->rowBackground != nullptr)
            grid->rowBackground->setTopLeftPosition (area.getX(), 0);
    };

    viewport = std::move (rollViewport);
    viewport->setScrollBarPosition (true, false);
    viewport->setScrollBarsShown (true, true, false, false);
    viewport->setScrollBarThickness (scrollBarThickness);
    // False leaves ownership with the unique_ptr, so the grid is not deleted twice.
    viewport->setViewedComponent (grid.get(), false);
    addAndMakeVisible (*viewport);

    grid->viewport = viewport.get();
    // Triggers resized(), which uses both the grid and the viewport, so it comes last.
    setSize (600, 400);
}

PianoRollComponent::~PianoRollComponent()
{
    // The viewport goes before the grid it shows.
    grid->viewport = nullptr;
    viewport.reset();
    grid.reset();
}

void PianoRollComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff605e5f));
}

void PianoRollComponent::resized()
{
    viewport->setBounds (getLocalBounds());

    // 64-bit products cannot overflow before the clamp to 16777216 pixels.
    const auto width = (juce::int64) grid->barWidth * grid->numBars + grid->xOffset;
    const auto height = (juce::int64) grid->rowHeight * grid->numRows;
    const auto limit = (juce::int64) (1 << 24);

    grid->setSize ((int) juce::jlimit ((juce::int64) 0, limit, width),
                   (int) juce::jlimit ((juce::int64) 0, limit, height));
}

} // namespace ferrocast::widgets
