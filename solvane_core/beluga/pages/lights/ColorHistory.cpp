/*
 * Keeps a short list of colours and hands one back through onPick, from a click or from the
 * keyboard. Code that edits the list directly must then call coloursChanged(), as add() does,
 * because that pulls the cursor into range and decides whether the column takes focus.
 */
#include "ColorHistory.h"

#include <algorithm>

namespace Solvane::Beluga
{
void ColorHistory::add (Color c)
{
    // Erasing first means a repeated colour moves to the front instead of appearing twice.
    if (auto found = std::find (colours.begin(), colours.end(), c); found != colours.end())
        colours.erase (found);

    colours.insert (colours.begin(), c);

    if (colours.size() > 12)
        colours.resize (12);

    coloursChanged();
}

void ColorHistory::coloursChanged()
{
    // With three colours left, a cursor of 7 lands on 2; an empty list gives 0.
    cursor = juce::jlimit (0, juce::jmax (0, (int) colours.size() - 1), cursor);
    setWantsKeyboardFocus (! colours.empty());
    repaint();
}

bool ColorHistory::keyPressed (const juce::KeyPress& key)
{
    // An empty list must leave here, or the upper limit below would be -1.
    if (colours.empty())
        return false;
    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey))
    {
        cursor = juce::jlimit (0, (int) colours.size() - 1, cursor + (key.isKeyCode (juce::KeyPress::upKey) ? -1 : 1));
        repaint();
        return true;
    }
    if ((key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey)) && onPick)
    {
        onPick (colours[(size_t) cursor]);
        return true;
    }
    return false;
}

void ColorHistory::mouseDown (const juce::MouseEvent& e)
{
    const int cell = getWidth() < 2 ? 1 : getWidth();
    const int index = e.y / cell;

    // Division rounds towards zero, so a y of -5 would give index 0 without the first test.
    if (e.y >= 0 && index < (int) colours.size() && onPick)
    {
        cursor = index;
        onPick (colours[(size_t) index]);
    }
}

void ColorHistory::paint (juce::Graphics& g)
{
    const int cell = juce::jmax (10, getWidth());

    for (size_t i = 0; i < colours.size(); ++i)
    {
        if ((int) (i + 1) * cell > getHeight())
            break;

        const auto c = colours[i];
        const juce::Rectangle<float> swatch (1.5f, (float) i * (float) cell + 1.5f, (float) cell - 3.0f, (float) cell - 3.0f);
        // Scales 6-bit channels to 8 bits: 63 becomes 255 and 32 becomes 129.
        g.setColour (juce::Colour ((juce::uint8) (c.r * 255 / 63), (juce::uint8) (c.g * 255 / 63), (juce::uint8) (c.b * 255 / 63)));
        g.fillRect (swatch);
        g.setColour (juce::Colour (0xFF222222));
        g.drawRect (swatch, 1.0f);
    }

    // The keyboard's cursor, while the column holds the keys.
    if (hasKeyboardFocus (false) && cursor < (int) colours.size() && (cursor + 1) * cell <= getHeight())
    {
        g.setColour (juce::Colours::white);
        g.drawRect (juce::Rectangle<int> (0, cursor * cell, cell, cell), 2);
    }
}
} // namespace Solvane::Beluga
