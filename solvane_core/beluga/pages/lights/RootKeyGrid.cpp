#include "RootKeyGrid.h"

namespace Solvane::Beluga
{
void RootKeyGrid::resized()
{
    deviceArea = DeviceLedLayout::fitPicture (getLocalBounds(), 2);
    layoutDeviceLeds (deviceArea, leds.data());
}

void RootKeyGrid::mouseDown (const juce::MouseEvent& e)
{
    if (rootKey == nullptr)
        return;

    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        if (leds[(size_t) led].contains (e.getPosition()))
        {
            const int position = DeviceLedLayout::positionForLed (led);
            *rootKey = *rootKey == position ? -1 : position;
            repaint();

            if (onChange)
                onChange();
            return;
        }
    }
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
        g.fillRoundedRectangle (rect.reduced (juce::jmin (1.0f, rect.getWidth() / 2.0f), juce::jmin (1.0f, rect.getHeight() / 2.0f)), 2.0f);
    }
}
} // namespace Solvane::Beluga
