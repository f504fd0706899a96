#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// The plug-in host's node artwork: a wide panel in the manner of a screen print. Every layer is
// one flat ink (a filled path in one colour), so the same list of layers gives the vector file
// and the pictures at both resolutions, and the pictures compress well.
namespace Solvane::Art::Host
{
struct Layer
{
    juce::Path path;
    juce::Colour ink;
};

// The drawing's own units: the vector file's view box.
constexpr float panelWidth = 1258.0f;
constexpr float panelHeight = 448.0f;

inline juce::Path outlineOf (const juce::Path& path, float thickness)
{
    juce::Path stroked;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, path);
    return stroked;
}

inline std::vector<Layer> velmontLayers (const juce::Typeface::Ptr& semibold)
{
    std::vector<Layer> layers;
    const juce::Rectangle<float> area { 0.0f, 0.0f, panelWidth, panelHeight };

    // Paper, then a second blue printed a little off register.
    juce::Path paper;
    paper.addRoundedRectangle (area, 24.0f);
    layers.push_back ({ paper, juce::Colour (0xff1d2b3a) });

    juce::Path wash;
    wash.addRoundedRectangle (area.reduced (28.0f).translated (9.0f, 6.0f), 16.0f);
    layers.push_back ({ wash, juce::Colour (0xff2f5872) });

    // Three ink bands, each a wave, each off register from the others.
    const juce::Colour inks[] { juce::Colour (0xccf2a541), juce::Colour (0xcce4572e), juce::Colour (0xcc76b041) };

    for (int i = 0; i < 3; ++i)
    {
        juce::Path wave;
        const auto top = 200.0f + 62.0f * (float) i;
        const auto shift = 6.0f * (float) i;
        const auto left = 28.0f + shift, right = panelWidth - 40.0f + shift;
        const auto waveAt = [&] (float x) { return top + 30.0f * std::sin (x / 90.0f + 1.3f * (float) i); };
        wave.startNewSubPath (left, waveAt (left));

        for (float x = left + 14.0f; x < right; x += 14.0f)
            wave.lineTo (x, waveAt (x));

        wave.lineTo (right, waveAt (right));
        wave.lineTo (right, top + 52.0f);
        wave.lineTo (left, top + 52.0f);
        wave.closeSubPath();
        layers.push_back ({ wave, inks[i] });
    }

    // A row of halftone dots under the bands, growing to the right.
    juce::Path dots;

    for (int i = 0; i < 40; ++i)
    {
        const auto d = 3.0f + 9.0f * (float) i / 39.0f;
        dots.addEllipse (juce::Rectangle<float> (d, d).withCentre ({ 64.0f + 28.4f * (float) i, 402.0f }));
    }

    layers.push_back ({ dots, juce::Colour (0xfff2e8cf) });

    // The name, with its red print landing beside the white one.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font (semibold).withHeight (128.0f).withExtraKerningFactor (0.08f), "VELMONT",
                          40.0f, 36.0f, panelWidth - 80.0f, 150.0f, juce::Justification::centred, 1);
    juce::Path name;
    glyphs.createPath (name);
    layers.push_back ({ name, juce::Colour (0xcce4572e).withAlpha (0.8f) });
    layers.back().path.applyTransform (juce::AffineTransform::translation (7.0f, 5.0f));
    layers.push_back ({ name, juce::Colours::white.withAlpha (0.92f) });

    juce::Path frame;
    frame.addRoundedRectangle (area.reduced (10.0f), 18.0f);
    layers.push_back ({ outlineOf (frame, 6.0f), juce::Colours::white.withAlpha (0.5f) });
    return layers;
}

/** The layers drawn on a transparent picture of the given size (the drawing is stretched to it). */
inline juce::Image drawLayers (const std::vector<Layer>& layers, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    const auto transform = juce::AffineTransform::scale ((float) width / panelWidth, (float) height / panelHeight);

    for (const auto& layer : layers)
    {
        g.setColour (layer.ink);
        g.fillPath (layer.path, transform);
    }

    return image;
}

/** The layers as an SVG document whose view box is the drawing's own units. */
inline juce::String writeSvg (const std::vector<Layer>& layers)
{
    const auto number = [] (float v) { return juce::String (v, 2).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."); };
    const auto point = [&] (float x, float y) { return number (x) + " " + number (y); };

    juce::String svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number (panelWidth) << "\" height=\"" << number (panelHeight)
        << "\" viewBox=\"0 0 " << number (panelWidth) << " " << number (panelHeight) << "\">\n";

    for (const auto& layer : layers)
    {
        juce::String d;

        for (juce::Path::Iterator it (layer.path); it.next();)
        {
            switch (it.elementType)
            {
                case juce::Path::Iterator::startNewSubPath: d << "M" << point (it.x1, it.y1); break;
                case juce::Path::Iterator::lineTo:          d << "L" << point (it.x1, it.y1); break;
                case juce::Path::Iterator::quadraticTo:     d << "Q" << point (it.x1, it.y1) << " " << point (it.x2, it.y2); break;
                case juce::Path::Iterator::cubicTo:
                    d << "C" << point (it.x1, it.y1) << " " << point (it.x2, it.y2) << " " << point (it.x3, it.y3);
                    break;
                case juce::Path::Iterator::closePath:       d << "Z"; break;
            }
        }

        svg << "<path stroke=\"none\" fill=\"#" << layer.ink.withAlpha ((juce::uint8) 255).toDisplayString (false).toLowerCase() << "\"";

        if (! layer.ink.isOpaque())
            svg << " fill-opacity=\"" << juce::String (layer.ink.getFloatAlpha(), 3) << "\"";

        svg << (layer.path.isUsingNonZeroWinding() ? "" : " fill-rule=\"evenodd\"") << " d=\"" << d << "\"/>\n";
    }

    return svg << "</svg>\n";
}
} // namespace Solvane::Art::Host
