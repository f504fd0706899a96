/*
 * Draws a controller as 80 cells and turns mouse presses on them into onInput calls. A resize sets
 * body, from which layoutCells computes cells; painting and hit tests then read them, so a layout
 * has to come first. The number from cellPosition serves both directions: it picks the colour from
 * screen and goes out with a press. A press and its release are paired through pressedCell.
 */
#include "PreviewControl.h"

#include <cmath>

namespace Solvane::Beluga
{
PreviewControl::PreviewControl() : DeviceControl ("Preview") {}

int PreviewControl::preferredWidth() const
{
    return collapsed ? 30 : 216;
}

int PreviewControl::preferredHeight() const
{
    return collapsed ? 220 : 145;
}

void PreviewControl::resizedBody (juce::Rectangle<int> r)
{
    auto w = juce::jmin (r.getWidth(), 200);
    // The body keeps a width to height ratio of 1.95: 200 pixels of width give 102.56, rounded to
    // 103.
    auto h = (int) std::lround ((double) w / 1.95);
    body = { r.getX(), r.getY(), w, h };
    calculateLayout();
}

void PreviewControl::calculateLayout()
{
    layoutCells (body, cells);
}

void PreviewControl::layoutCells (juce::Rectangle<int> body, std::array<juce::Rectangle<int>, 80>& cells)
{
    // An empty body leaves cells as they were; paintBody makes the same test before it draws them.
    if (body.getWidth() <= 0 || body.getHeight() <= 0)
        return;

    const auto bodyW = (float) body.getWidth();
    const auto bodyH = (float) body.getHeight();
    // Cell sizes and gaps scale with the height. At 200 by 103, u is about 6.75, big 17.9, small
    // 12.5 and gap 3.4, and the side column ends about 192 pixels from the left edge.
    const auto u = 0.0655f * bodyH;
    const auto big = 2.66f * u, small = 1.86f * u, gap = 0.5f * u, inset = (big - small) / 2.0f;
    const auto left = (float) body.getX(), top = (float) body.getY();
    const auto right = left + bodyW, bottom = top + bodyH;

    // Every length is cut to what remains of the body.
    auto cut = [&] (float x, float y, float w, float h)
    {
        w = juce::jmax (0.0f, juce::jmin (w, right - x));
        h = juce::jmax (0.0f, juce::jmin (h, bottom - y));
        return juce::Rectangle<float> (x, y, w, h);
    };
    auto store = [&] (int cell, juce::Rectangle<float> r)
    {
        // The growth can close the narrow gap between neighbours, so stored cells may overlap;
        // cellAt then takes the lower index.
        cells[(size_t) cell] = r.expanded (2.0f).toNearestInt();
    };

    auto x0 = left + 1.2f * u;
    auto y = top + u;
    for (int c = 0; c < 8; ++c)
    {
        auto slotX = x0 + (float) c * (big + gap);
        store (c, cut (slotX + inset, y, small, u));
    }
    y += u + 0.68f * u;

    const auto run = 8.0f * big + 8.18f * gap;
    for (int r = 0; r < 8; ++r)
    {
        for (int c = 0; c < 8; ++c)
            store (8 + 9 * r + c, cut (x0 + (float) c * (big + gap), y, big, u));
        auto sideX = x0 + run;
        store (8 + 9 * r + 8, cut (sideX, y, juce::jmin (small, juce::jmax (0.0f, right - sideX)), u));
        y += u + gap;
    }
}

int PreviewControl::cellPosition (int cell)
{
    if (cell < 8)
        return cell + 1;
    // Each row has nine cells: cell 8 gives 11, and cell 79 gives row 7, column 8, so 89, within
    // screen's 101 entries.
    auto r = (cell - 8) / 9, c = (cell - 8) % 9;
    return 10 * (r + 1) + (c + 1);
}

int PreviewControl::cellAt (juce::Point<int> point) const
{
    for (int i = 0; i < (int) cells.size(); ++i)
        if (cells[(size_t) i].contains (point))
            return i;
    return -1;
}

void PreviewControl::paintBody (juce::Graphics& g, juce::Rectangle<int>)
{
    if (body.getWidth() <= 0 || body.getHeight() <= 0)
        return;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (body.toFloat(), 10.0f);
    for (int i = 0; i < (int) cells.size(); ++i)
    {
        const auto& colour = screen[(size_t) cellPosition (i)];
        // Components are scaled from 63 to 255, so 32 becomes 129. An off cell is grey to show
        // against the black body.
        auto fill = colour.isOff() ? juce::Colour (0xFF585858)
                                   : juce::Colour ((juce::uint8) (colour.r * 255 / 63), (juce::uint8) (colour.g * 255 / 63),
                                                   (juce::uint8) (colour.b * 255 / 63));
        auto cell = cells[(size_t) i].toFloat();
        auto inner = cell.withSizeKeepingCentre (juce::jmax (0.0f, cell.getWidth() - 3.0f), juce::jmax (0.0f, cell.getHeight() - 3.0f));
        g.setColour (fill);
        g.fillRoundedRectangle (inner, 2.0f);
        if (i == hoveredCell)
        {
            g.setColour (juce::Colour (0xFFFFEB3B));
            g.drawRoundedRectangle (cell.reduced (0.5f), 2.0f, 1.5f);
        }
    }
}

void PreviewControl::mouseMove (const juce::MouseEvent& e)
{
    auto cell = cellAt (e.getPosition());
    if (cell != hoveredCell)
    {
        hoveredCell = cell;
        repaint();
    }
}

void PreviewControl::mouseExit (const juce::MouseEvent&)
{
    if (hoveredCell != -1)
    {
        hoveredCell = -1;
        repaint();
    }
}

void PreviewControl::mouseDown (const juce::MouseEvent& e)
{
    // Menu clicks go to the base class before pressedCell is set, so they send no press.
    if (isPopupClick (e))
    {
        DeviceControl::mouseDown (e);
        return;
    }
    if (collapsed)
        return;
    pressedCell = cellAt (e.getPosition());
    if (pressedCell >= 0 && onInput)
        onInput (cellPosition (pressedCell), true);
}

void PreviewControl::mouseUp (const juce::MouseEvent&)
{
    // The release goes to the cell that was pressed, even if the pointer has since left it.
    if (pressedCell >= 0 && onInput)
        onInput (cellPosition (pressedCell), false);
    pressedCell = -1;
}
} // namespace Solvane::Beluga
