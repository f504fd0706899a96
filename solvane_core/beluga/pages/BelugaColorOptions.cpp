/*
 * Shows a palette of 16 columns by 8 rows and lets the user pick one entry. mouseDown() turns a
 * click into selectedIndex, paint() frames that cell, and confirm() reports it. Both use the same
 * layout, 24-pixel cells every 26 pixels from (20, 20), and must change together.
 */
#include "BelugaColorOptions.h"

namespace Solvane::Beluga
{
BelugaColorOptions::BelugaColorOptions (juce::DialogWindow* owner, std::function<void (int)> callback, int initialIndex)
    : dialog (owner), onColourSelected (std::move (callback)), selectedIndex (juce::jlimit (0, 127, initialIndex))
{
    confirmButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFFFB608));
    confirmButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xFFFFB608));
    confirmButton.onClick = [this] { confirm(); };
    addAndMakeVisible (confirmButton);
    setSize (454, 294);
}

juce::Colour BelugaColorOptions::colourForIndex (int index)
{
    const int v = index & 0x7F;
    // Spreads each field over 0..255. Index 18 has red 1, green 0 and blue 2, giving (36, 0, 170).
    return juce::Colour ((juce::uint8) (((v >> 4) & 7) * 255 / 7), (juce::uint8) (((v >> 2) & 3) * 85), (juce::uint8) ((v & 3) * 85));
}

void BelugaColorOptions::confirm()
{
    // The callback runs before the window's modal state ends.
    if (onColourSelected != nullptr)
        onColourSelected (selectedIndex);

    auto* window = dialog != nullptr ? dialog : findParentComponentOfClass<juce::DialogWindow>();
    if (window != nullptr)
    {
        window->exitModalState (1);
        window->setVisible (false);
    }
}

void BelugaColorOptions::mouseDown (const juce::MouseEvent& e)
{
    const int x = e.x, y = e.y;
    if (x < 20 || y < 20)
        return;
    const int dx = x - 20, dy = y - 20;
    // Remainders 24 and 25 are the gaps between cells; the other limits end the grid after column
    // 15 and row 7.
    if (dx % 26 > 23 || dy % 26 > 23 || dx > 415 || y > 227)
        return;
    // A click at (75, 50) has dx 55 and dy 30, so column 2 of row 1, index 18.
    selectedIndex = dx / 26 + 16 * (dy / 26);
    repaint();
}

void BelugaColorOptions::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF605E5F));
    for (int i = 0; i < 128; ++i)
    {
        const juce::Rectangle<int> cell (20 + 26 * (i % 16), 20 + 26 * (i / 16), 24, 24);
        g.setColour (colourForIndex (i));
        g.fillRect (cell);
        if (i == selectedIndex)
        {
            g.setColour (juce::Colours::white);
            g.drawRect (cell, 2);
        }
    }
}

void BelugaColorOptions::resized()
{
    confirmButton.setBounds ((getWidth() - 100) / 2, 242, 100, 32);
}
} // namespace Solvane::Beluga
