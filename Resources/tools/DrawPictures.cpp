// Draws the application's embedded pictures and writes them as PNG files.
// Usage: solvane_draw_pictures <output folder> <folder with OpenSans-Semibold.ttf>
// The pictures are kept in the repository; run this again after changing the artwork.

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include "heron/HeronHotspots.h"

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

// The Heron seen from above, its controls placed on the editor's own hotspot table so that
// every hotspot lies on what it stands for.
juce::Image drawHeronDeviceMap (const juce::Typeface::Ptr& semibold)
{
    constexpr int width = 2560, height = 1008;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    const auto w = (float) width, h = (float) height;
    const auto spot = [&] (int i)
    {
        const auto& r = Solvane::Heron::hotspots[i];
        return juce::Rectangle<float> (r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h);
    };
    const auto text = [&] (const juce::String& t, juce::Rectangle<float> area, float size, juce::Colour colour)
    {
        g.setColour (colour);
        g.setFont (juce::Font (semibold).withHeight (size));
        g.drawText (t, area, juce::Justification::centred, false);
    };
    const juce::Colour print (0xffc8c8c8);

    g.fillAll (juce::Colour (0xff605e5f));

    // Body, with the back panel strip along the top.
    const juce::Rectangle<float> body (0.008f * w, 0.015f * h, 0.984f * w, 0.98f * h);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2e2e30), body.getY(), juce::Colour (0xff1c1c1e), body.getBottom()));
    g.fillRoundedRectangle (body, 24.0f);
    g.setColour (juce::Colour (0xff3a3a3d));
    g.drawRoundedRectangle (body, 24.0f, 4.0f);
    g.setColour (juce::Colour (0xff252527));
    g.fillRect (juce::Rectangle<float> (body.getX() + 12.0f, 0.025f * h, body.getWidth() - 24.0f, 0.12f * h));

    // Jacks: MOD CV, gate, keyboard CV, pedal.
    const char* const jackNames[] { "MOD CV", "GATE", "KB CV", "PEDAL" };
    for (int i = 41; i <= 44; ++i)
    {
        const auto r = spot (i);
        const auto d = juce::jmin (r.getWidth(), r.getHeight()) * 0.9f;
        const auto socket = juce::Rectangle<float> (d, d).withCentre (r.getCentre());
        g.setColour (juce::Colour (0xff8a8a8a));
        g.fillEllipse (socket);
        g.setColour (juce::Colour (0xff101010));
        g.fillEllipse (socket.reduced (d * 0.22f));
        text (jackNames[i - 41], r.withY (r.getBottom() + 2.0f).withHeight (26.0f).expanded (24.0f, 0.0f), 20.0f, print);
    }

    text ("VESTRA HERON", { 0.02f * w, 0.17f * h, 0.11f * w, 0.05f * h }, 40.0f, juce::Colour (0xffffb608));

    // Pitch and modulation wheels.
    for (int i = 0; i < 2; ++i)
    {
        const juce::Rectangle<float> wheel ((0.03f + 0.045f * (float) i) * w, 0.3f * h, 0.03f * w, 0.22f * h);
        g.setColour (juce::Colour (0xff101010));
        g.fillRoundedRectangle (wheel.expanded (6.0f), 8.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff555555), wheel.getY(), juce::Colour (0xff2a2a2a), wheel.getBottom()));
        g.fillRoundedRectangle (wheel, 6.0f);
        g.setColour (juce::Colour (0xff222222));
        for (float y = wheel.getY() + 12.0f; y < wheel.getBottom(); y += 16.0f)
            g.drawHorizontalLine ((int) y, wheel.getX() + 4.0f, wheel.getRight() - 4.0f);
    }

    // Knobs.
    for (int i = 0; i < 9; ++i)
    {
        const auto r = spot (i);
        const auto d = juce::jmin (r.getWidth(), r.getHeight()) * 0.92f;
        const auto knob = juce::Rectangle<float> (d, d).withCentre (r.getCentre());
        g.setColour (juce::Colour (0xff0e0e0e));
        g.fillEllipse (knob.expanded (3.0f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), knob.getX(), knob.getY(), juce::Colour (0xff262626),
                                                 knob.getRight(), knob.getBottom(), false));
        g.fillEllipse (knob);
        g.setColour (juce::Colours::white);
        g.drawLine (juce::Line<float> (knob.getCentre(), knob.getCentre().translated (0.0f, -d * 0.42f)), 3.0f);
    }

    // Faders: slot and cap.
    for (int i = 9; i < 18; ++i)
    {
        const auto r = spot (i);
        const auto slot = juce::Rectangle<float> (8.0f, r.getHeight() - 8.0f).withCentre (r.getCentre());
        g.setColour (juce::Colour (0xff050505));
        g.fillRoundedRectangle (slot, 4.0f);
        const auto cap = juce::Rectangle<float> (r.getWidth() * 0.8f, 22.0f).withCentre ({ r.getCentreX(), r.getY() + r.getHeight() * (0.3f + 0.05f * (float) (i % 5)) });
        g.setColour (juce::Colour (0xffd9d9d9));
        g.fillRoundedRectangle (cap, 3.0f);
        g.setColour (juce::Colour (0xff303030));
        g.drawHorizontalLine ((int) cap.getCentreY(), cap.getX() + 2.0f, cap.getRight() - 2.0f);
    }

    // Part buttons.
    for (int i = 18; i < 22; ++i)
    {
        const auto r = spot (i).reduced (5.0f, 6.0f);
        g.setColour (juce::Colour (0xff474747));
        g.fillRoundedRectangle (r, 6.0f);
        text (juce::String (i - 17), r, 22.0f, print);
    }

    // DAW buttons.
    {
        const auto r = spot (39);
        g.setColour (juce::Colour (0xff141416));
        g.fillRoundedRectangle (r, 10.0f);
        const char* const names[] { "QUANT", "VIEW", "HOLD", "<<", ">>", "REC" };
        for (int k = 0; k < 6; ++k)
        {
            const auto cell = juce::Rectangle<float> (r.getX() + r.getWidth() * (float) (k % 2) / 2.0f, r.getY() + r.getHeight() * (float) (k / 2) / 3.0f,
                                                      r.getWidth() / 2.0f, r.getHeight() / 3.0f).reduced (10.0f, 12.0f);
            g.setColour (juce::Colour (k < 3 ? 0xff5c5c5c : 0xff3f3f3f));
            g.fillRoundedRectangle (cell, 6.0f);
            text (names[k], cell, 22.0f, juce::Colours::white);
        }
    }

    // Pads.
    const juce::Colour padColours[] { juce::Colour (0xffb3263a), juce::Colour (0xffe07b39), juce::Colour (0xff3aa05a), juce::Colour (0xff3a74c8) };
    for (int i = 22; i < 38; ++i)
    {
        const auto r = spot (i).reduced (3.0f);
        g.setColour (juce::Colour (0xff3c3c3c));
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (padColours[((i - 22) % 8) / 2].withAlpha (0.75f));
        g.drawRoundedRectangle (r.reduced (3.0f), 6.0f, 4.0f);
    }

    // Ribbon.
    {
        const auto r = spot (38).reduced (0.0f, 10.0f);
        g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff202024), r.getX(), juce::Colour (0xff34343a), r.getRight()));
        g.fillRoundedRectangle (r, r.getHeight() / 2.0f);
        g.setColour (juce::Colour (0xff55555c));
        g.drawRoundedRectangle (r, r.getHeight() / 2.0f, 2.0f);
    }

    // Keyboard: 61 keys, C to C.
    {
        const auto r = spot (40);
        constexpr int whiteKeys = 36;
        const auto keyWidth = r.getWidth() / (float) whiteKeys;
        g.setColour (juce::Colour (0xff0a0a0a));
        g.fillRect (r.expanded (4.0f, 0.0f));

        for (int k = 0; k < whiteKeys; ++k)
        {
            const juce::Rectangle<float> key (r.getX() + keyWidth * (float) k + 1.5f, r.getY(), keyWidth - 3.0f, r.getHeight() - 4.0f);
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffe6e6e6), key.getY(), juce::Colours::white, key.getBottom()));
            g.fillRoundedRectangle (key, 4.0f);
        }

        for (int k = 0; k < whiteKeys - 1; ++k)
        {
            const auto degree = k % 7; // C D E F G A B
            if (degree == 2 || degree == 6)
                continue;

            const juce::Rectangle<float> key (r.getX() + keyWidth * ((float) k + 1.0f) - keyWidth * 0.3f, r.getY(), keyWidth * 0.6f, r.getHeight() * 0.6f);
            g.setColour (juce::Colour (0xff111111));
            g.fillRoundedRectangle (key, 3.0f);
        }
    }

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

    ok = ok && writePng (drawHeronDeviceMap (semibold), out.getChildFile ("Asset_App_Device_Map_Heron.png"));

    for (int size : { 32, 64, 128, 256 })
        ok = ok && writePng (drawAppLogo (size), out.getChildFile ("solvane_logo_" + juce::String (size) + ".png"));

    return ok ? 0 : 1;
}
