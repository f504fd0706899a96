/*
 * Shows the palette as a clickable grid and reports the palette index picked. The constructor
 * sorts the indices once into displayOrder; painting and hit-testing both go through it, so a
 * cell's place and its colour index stay separate. selectedIndex holds a palette index, not a cell
 * position.
 */
#include "BelugaColourPalette.h"
#include "BelugaPalette.h"

#include <algorithm>

namespace Solvane
{
BelugaColourPalette::BelugaColourPalette()
{
    for (int i = 0; i < 128; ++i)
        displayOrder[i] = i;

    // Greys compare by brightness alone, since hue means little at low saturation; equal colours
    // keep index order because the sort is stable.
    std::stable_sort (std::begin (displayOrder), std::end (displayOrder), [] (int a, int b)
    {
        const auto ca = belugaPaletteColour (a), cb = belugaPaletteColour (b);
        const bool greyA = ca.getSaturation() < 0.15f, greyB = cb.getSaturation() < 0.15f;
        if (greyA != greyB)
            return greyA;
        if (! greyA && ca.getHue() != cb.getHue())
            return ca.getHue() < cb.getHue();
        return ca.getBrightness() < cb.getBrightness();
    });
}

void BelugaColourPalette::mouseDown (const juce::MouseEvent& e)
{
    const float cellW = (float) getWidth() / 16.0f, cellH = (float) getHeight() / 8.0f;
    // Negative positions need this test because the cast truncates towards zero: -3 in 20-pixel
    // cells would become column 0.
    if (cellW <= 0.0f || cellH <= 0.0f || e.x < 0 || e.y < 0)
        return;
    const int column = (int) ((float) e.x / cellW), row = (int) ((float) e.y / cellH);
    if (column > 15 || row > 7)
        return;

    selectedIndex = displayOrder[row * 16 + column];
    repaint();
    if (onColourSelected != nullptr)
        onColourSelected (selectedIndex);
}

void BelugaColourPalette::paint (juce::Graphics& g)
{
    const float cellW = (float) getWidth() / 16.0f, cellH = (float) getHeight() / 8.0f;
    for (int p = 0; p < 128; ++p)
    {
        const juce::Rectangle<float> r ((float) (p % 16) * cellW + 1.0f, (float) (p / 16) * cellH + 1.0f,
                                        juce::jmax (0.0f, cellW - 2.0f), juce::jmax (0.0f, cellH - 2.0f));
        g.setColour (belugaPaletteColour (displayOrder[p]));
        g.fillRect (r);
        if (displayOrder[p] == selectedIndex)
        {
            g.setColour (juce::Colours::white);
            g.drawRect (r, 2.0f);
        }
    }
}
} // namespace Solvane
