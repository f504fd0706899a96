/*
 * Lets a mouse click or the keyboard pick one LED and writes its position through the rootKey
 * pointer, which belongs to the owner. A resize computes the LED rectangles that painting, clicks
 * and cursor keys share. Both kinds of input end in choose, which writes the value, repaints and
 * then calls onChange.
 */
#include "RootKeyGrid.h"

namespace Solvane::Beluga
{
RootKeyGrid::RootKeyGrid()
{
    setWantsKeyboardFocus (true);
}

void RootKeyGrid::resized()
{
    deviceArea = DeviceLedLayout::fitPicture (getLocalBounds(), 2);
    layoutDeviceLeds (deviceArea, leds.data());
}

void RootKeyGrid::mouseDown (const juce::MouseEvent& e)
{
    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        if (leds[(size_t) led].contains (e.getPosition()))
        {
            // The cursor follows the click, so the arrow keys carry on from the LED last clicked.
            cursor = led;
            choose (led);
            return;
        }
    }
}

void RootKeyGrid::choose (int led)
{
    // Without a target there is nothing to toggle, and onChange stays silent.
    if (rootKey == nullptr)
        return;

    const int position = DeviceLedLayout::positionForLed (led);
    *rootKey = *rootKey == position ? -1 : position;
    repaint();

    if (onChange)
        onChange();
}

bool RootKeyGrid::keyPressed (const juce::KeyPress& key)
{
    return ledCursorKey (key, leds.data(), cursor, *this, [this] (int led) { choose (led); });
}

void RootKeyGrid::paint (juce::Graphics& g)
{
    if (deviceArea.isEmpty())
        return;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (deviceArea.toFloat(), 6.0f);

    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        const auto rect = leds[(size_t) led].toFloat();
        const bool isRoot = rootKey != nullptr && *rootKey == DeviceLedLayout::positionForLed (led);
        g.setColour (juce::Colour (isRoot ? 0xFFFFEB3B : 0xFF585858));
        // The inset is at most half the size, so a tiny LED shrinks to nothing instead of to a
        // negative size.
        g.fillRoundedRectangle (rect.reduced (juce::jmin (1.0f, rect.getWidth() / 2.0f), juce::jmin (1.0f, rect.getHeight() / 2.0f)), 2.0f);
    }

    // The keyboard's cursor, while the grid holds the keys.
    if (hasKeyboardFocus (false))
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (leds[(size_t) cursor].toFloat().expanded (1.0f), 3.0f, 1.5f);
    }
}
} // namespace Solvane::Beluga
