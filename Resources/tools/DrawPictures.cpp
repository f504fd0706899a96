// Draws the application's embedded pictures and writes them as PNG files.
// Usage: solvane_draw_pictures <output folder> <folder with OpenSans-Semibold.ttf>
// The pictures are kept in the repository; run this again after changing the artwork.

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

namespace
{
const juce::Colour darkGrey (0xff333333);
const juce::Colour amber (0xffffb608);

juce::Image drawAppLogo (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto bounds = image.getBounds().toFloat();

    // Dark tile.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff3d3d3d), 0.0f, juce::Colour (0xff262626), s));
    g.fillRoundedRectangle (bounds, 0.2f * s);

    // A MIDI socket: amber ring, five pins on the upper half circle, the key notch below.
    const auto centre = bounds.getCentre();
    const auto ringRadius = 0.33f * s;
    g.setColour (amber);
    g.drawEllipse (juce::Rectangle<float> (2.0f * ringRadius, 2.0f * ringRadius).withCentre (centre), 0.065f * s);

    const auto pinRadius = 0.048f * s;
    for (int i = 0; i < 5; ++i)
    {
        const auto angle = juce::degreesToRadians (-90.0f + 45.0f * (float) i);
        const auto pin = centre.getPointOnCircumference (0.19f * s, angle);
        g.fillEllipse (juce::Rectangle<float> (2.0f * pinRadius, 2.0f * pinRadius).withCentre (pin));
    }

    g.fillRoundedRectangle (juce::Rectangle<float> (0.1f * s, 0.07f * s).withCentre ({ centre.x, centre.y + 0.22f * s }),
                            0.015f * s);
    return image;
}

juce::Image drawMakerLogo (const juce::Typeface::Ptr& semibold)
{
    juce::Image image (juce::Image::ARGB, 240, 60, true);
    juce::Graphics g (image);

    // Mark: an amber tile with a dark bar, then the name.
    g.setColour (amber);
    g.fillRoundedRectangle (12.0f, 12.0f, 36.0f, 36.0f, 6.0f);
    g.setColour (darkGrey);
    g.fillRect (22.0f, 27.0f, 16.0f, 6.0f);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (semibold).withHeight (42.0f).withExtraKerningFactor (0.06f));
    g.drawText ("HARLUN", 60, 0, 176, 60, juce::Justification::centredLeft, false);
    return image;
}

juce::Image drawKnob (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto centre = image.getBounds().toFloat().getCentre();
    const auto circle = [&] (float diameter) { return juce::Rectangle<float> (diameter, diameter).withCentre (centre); };

    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillEllipse (circle (0.97f * s));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4d4d4d), 0.32f * s, 0.28f * s,
                                             juce::Colour (0xff202020), centre.x, centre.y + 0.45f * s, true));
    g.fillEllipse (circle (0.9f * s));

    // Knurled edge.
    g.setColour (juce::Colour (0xff2a2a2a));
    for (int i = 0; i < 32; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / 32.0f;
        g.drawLine (juce::Line<float> (centre.getPointOnCircumference (0.38f * s, angle),
                                       centre.getPointOnCircumference (0.44f * s, angle)),
                    0.016f * s);
    }

    g.setColour (juce::Colour (0xff5c5c5c).withAlpha (0.8f));
    g.drawEllipse (circle (0.9f * s), 0.012f * s);

    // Cap.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff404040), centre.y - 0.3f * s,
                                                       juce::Colour (0xff2a2a2a), centre.y + 0.3f * s));
    g.fillEllipse (circle (0.6f * s));
    g.setColour (juce::Colour (0xff1e1e1e));
    g.drawEllipse (circle (0.6f * s), 0.008f * s);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s <output folder> <font folder>\n", argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File fonts (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    juce::MemoryBlock fontData;
    if (! fonts.getChildFile ("OpenSans-Semibold.ttf").loadFileAsData (fontData))
    {
        std::fprintf (stderr, "cannot read OpenSans-Semibold.ttf in %s\n", argv[2]);
        return 1;
    }
    const auto semibold = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    out.createDirectory();
    bool ok = writePng (drawKnob (128), out.getChildFile ("defaultknob.png"))
              && writePng (drawMakerLogo (semibold), out.getChildFile ("harlun_logo.png"));

    for (int size : { 32, 64, 128, 256 })
        ok = ok && writePng (drawAppLogo (size), out.getChildFile ("solvane_logo_" + juce::String (size) + ".png"));

    return ok ? 0 : 1;
}
