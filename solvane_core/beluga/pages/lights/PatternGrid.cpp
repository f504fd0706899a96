/*
 * Edits one frame through a borrowed pointer, translating LED indices, which order the rectangles
 * and the cursor, into positions, which index the frame's colours. Mouse and keyboard edits end
 * the same way: write the cell, repaint, then call onCellPainted before onEdited, so a listener
 * can copy the cell elsewhere before it reacts to the finished edit. With a null frame the lights
 * are drawn unlit and edits are ignored.
 */
#include "PatternGrid.h"

namespace Solvane::Beluga
{
PatternGrid::PatternGrid()
{
    setWantsKeyboardFocus (true);
}

void PatternGrid::resized()
{
    deviceArea = DeviceLedLayout::fitPicture (getLocalBounds(), 6);
    layoutDeviceLeds (deviceArea, leds.data());
}

void PatternGrid::mouseDown (const juce::MouseEvent& e) { applyAt (e, true); }
void PatternGrid::mouseDrag (const juce::MouseEvent& e) { applyAt (e, false); }

void PatternGrid::applyAt (const juce::MouseEvent& e, bool isDown)
{
    if (! editable)
        return;

    const auto at = e.getPosition();
    int led = 0;

    // Stops at numLeds when the pointer is over no light; the test below must reject that value
    // before it is used as an index.
    while (led < DeviceLedLayout::numLeds && ! leds[(size_t) led].contains (at))
        ++led;

    if (led == DeviceLedLayout::numLeds || frame == nullptr)
        return;

    cursor = led;
    const int position = DeviceLedLayout::positionForLed (led);
    auto& cell = (*frame)[(size_t) position];
    Color colour;

    // A press on a cell already in the paint colour falls through with the default colour and so
    // erases it. A drag passes isDown as false, so crossing such a cell leaves it lit.
    if (! e.mods.isRightButtonDown() && ! (isDown && cell == paintColour))
        colour = paintColour;

    cell = colour;
    repaint();

    if (onCellPainted)
        onCellPainted (position, colour);

    if (onEdited)
        onEdited();
}

void PatternGrid::toggle (int led)
{
    if (! editable || frame == nullptr)
        return;

    const int position = DeviceLedLayout::positionForLed (led);
    auto& cell = (*frame)[(size_t) position];
    cell = cell == paintColour ? Color() : paintColour;
    repaint();

    if (onCellPainted)
        onCellPainted (position, cell);

    if (onEdited)
        onEdited();
}

bool PatternGrid::keyPressed (const juce::KeyPress& key)
{
    return ledCursorKey (key, leds.data(), cursor, *this, [this] (int led) { toggle (led); });
}

void PatternGrid::paint (juce::Graphics& g)
{
    if (deviceArea.isEmpty())
        return;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (deviceArea.toFloat(), 10.0f);

    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        const int position = DeviceLedLayout::positionForLed (led);
        const auto rect = leds[(size_t) led].toFloat();
        const Color c = frame != nullptr ? (*frame)[(size_t) position] : Color();
        g.setColour (c.isOn() ? juce::Colour (widenChannel (c.r), widenChannel (c.g), widenChannel (c.b)) : juce::Colour (0xFF585858));
        // The inset is capped at half of each side, so a light under 3 pixels wide shrinks to
        // nothing instead of getting a negative size.
        g.fillRoundedRectangle (rect.reduced (juce::jmin (1.5f, rect.getWidth() / 2.0f), juce::jmin (1.5f, rect.getHeight() / 2.0f)), 2.0f);

        if (rootKey != nullptr && *rootKey == position)
        {
            g.setColour (juce::Colour (0xFFFFEB3B));
            g.drawRoundedRectangle (rect.reduced (0.5f), 2.0f, 1.5f);
        }
    }

    // The keyboard's cursor, while the grid holds the keys.
    if (hasKeyboardFocus (false))
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (leds[(size_t) cursor].toFloat().expanded (1.0f), 3.0f, 2.0f);
    }
}
} // namespace Solvane::Beluga
