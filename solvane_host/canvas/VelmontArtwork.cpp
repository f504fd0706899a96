/*
 * Paints the picture in layers, each over the last: a gradient panel, three translucent wavy
 * bands, the title and a border.
 */
#include "VelmontArtwork.h"

namespace Solvane::Host
{
juce::Image VelmontArtwork::create()
{
    // The image starts out cleared, so the corners outside the rounded panel stay transparent.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d2b3a), area.getTopLeft(),
                                             juce::Colour (0xff3f6e8c), area.getBottomRight(), false));
    g.fillRoundedRectangle (area, 24.0f);

    // Three printed bands, offset like misregistered screen-print layers.
    const juce::Colour inks[] { juce::Colour (0xccf2a541), juce::Colour (0xcce4572e), juce::Colour (0xcc76b041) };

    for (int i = 0; i < 3; ++i)
    {
        juce::Path wave;
        // The bands start from heights 120, 210 and 300.
        const auto top = 120.0f + 90.0f * (float) i;
        wave.startNewSubPath (0.0f, top);

        for (float x = 0.0f; x <= (float) width; x += 20.0f)
            wave.lineTo (x, top + 35.0f * std::sin (x / 90.0f + (float) i));

        wave.lineTo ((float) width, top + 60.0f);
        wave.lineTo (0.0f, top + 60.0f);
        wave.closeSubPath();
        g.setColour (inks[i]);
        g.fillPath (wave);
    }

    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.setFont (juce::Font (120.0f, juce::Font::bold));
    g.drawText ("VELMONT", area.reduced (40.0f), juce::Justification::centredTop, false);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.drawRoundedRectangle (area.reduced (10.0f), 18.0f, 6.0f);
    return image;
}
} // namespace Solvane::Host
