/*
 * Draws the controller's keys as coloured rectangles and flips the flag of a clicked one in the
 * array that keys points to. resized computes keyRects, which paint and mouseDown share;
 * keyPosition turns a key's number into its index in that array.
 */
#include "KeyGrid.h"

#include "DeviceLedLayout.h"

#include <cmath>

namespace Solvane::Beluga
{
int KeyGrid::keyPosition (int key)
{
    // Key k is LED k of the controller picture: the same numbering as the pattern grid's.
    return DeviceLedLayout::positionForLed (key);
}

void KeyGrid::resized()
{
    auto w = juce::jmin (getWidth(), 200);
    // The width is capped at 200 px, where 200 / 1.95 rounds to 103 high; in a 216 px component
    // the area starts at x 8.
    auto h = (int) std::lround ((double) w / 1.95);
    area = { (getWidth() - w) / 2, 0, w, h };
    calculateLayout();
}

void KeyGrid::calculateLayout()
{
    if (area.isEmpty())
        return;
    layoutDeviceLeds (area, keyRects.data());
}

void KeyGrid::paint (juce::Graphics& g)
{
    if (area.isEmpty() || keys == nullptr)
        return;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (area.toFloat(), 10.0f);
    for (int k = 0; k < (int) keyRects.size(); ++k)
    {
        auto r = keyRects[(size_t) k].toFloat();
        // The 3 px gap is only drawn; mouseDown tests the full rectangle.
        r = r.withSizeKeepingCentre (juce::jmax (0.0f, r.getWidth() - 3.0f), juce::jmax (0.0f, r.getHeight() - 3.0f));
        g.setColour (juce::Colour ((*keys)[(size_t) keyPosition (k)] ? 0xFF34C759 : 0xFF585858));
        g.fillRoundedRectangle (r, 2.0f);
    }
}

void KeyGrid::mouseDown (const juce::MouseEvent& e)
{
    if (keys == nullptr)
        return;
    for (int k = 0; k < (int) keyRects.size(); ++k)
    {
        if (keyRects[(size_t) k].contains (e.getPosition()))
        {
            auto& flag = (*keys)[(size_t) keyPosition (k)];
            flag = ! flag;
            repaint();
            return;
        }
    }
}
} // namespace Solvane::Beluga
