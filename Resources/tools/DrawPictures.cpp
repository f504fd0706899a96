// Draws the application's embedded pictures and writes them as PNG files.
// Usage: solvane_draw_pictures <output folder> <folder with OpenSans-Semibold.ttf>
// The pictures are kept in the repository; run this again after changing the artwork.

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include "heron/HeronHotspots.h"
#include <vector>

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

//==============================================================================
// The controllers' logos and device pictures. Every model is drawn by the same code from its row:
// a flat body in the model's own dark tint, its name, and the controls it has, each kind of control
// in a block of the body; the logo is the name on a plate of the model's accent colour. Flat fills
// keep each model's colours exact, so the pictures can be told apart where they are shown.

struct Block
{
    enum class Kind
    {
        knobs,   // rows x columns of knobs
        pads,    // rows x columns of pads, some lit
        faders,  // columns of fader slots with their caps
        keys,    // a keybed of columns white keys
        jacks,   // rows x columns of output sockets
        display, // a small screen
        buttons  // rows x columns of small buttons
    };

    Kind kind;
    float x, y, w, h; // in parts of the body's inner area
    int rows = 1, columns = 1;
};

struct ModelArt
{
    const char* folder;   // below images/models
    const char* logoFile;
    const char* imageFile;
    const char* title;
    const char* plate; // the maker's or product line's word before the name on the body
    juce::uint32 accent;
    juce::uint32 body;
    int width, height; // of the device picture
    std::vector<Block> blocks;
};

using K = Block::Kind;

const std::vector<ModelArt>& models()
{
    static const std::vector<ModelArt> all {
        { "dunlin", "Asset_App_Logo_Harlun_Dunlin.png", "Asset_App_Image_Harlun_Dunlin.png", "Dunlin", "HARLUN", 0xff2ec4b6, 0xff1f3a38, 660, 400,
          { { K::knobs, 0.0f, 0.0f, 0.78f, 1.0f, 3, 8 }, { K::display, 0.82f, 0.0f, 0.18f, 0.2f }, { K::jacks, 0.84f, 0.3f, 0.14f, 0.7f, 3, 1 } } },
        { "petrel", "Asset_App_Logo_Harlun_Petrel.png", "Asset_App_Image_Harlun_Petrel.png", "Petrel", "HARLUN", 0xffff6b4a, 0xff3f2722, 660, 400,
          { { K::faders, 0.0f, 0.0f, 0.8f, 0.52f, 1, 16 }, { K::jacks, 0.84f, 0.0f, 0.16f, 0.52f, 2, 2 }, { K::keys, 0.0f, 0.6f, 1.0f, 0.4f, 1, 22 } } },
        { "gannet", "Asset_App_Logo_Harlun_Gannet.png", "Asset_App_Image_Harlun_Gannet.png", "Gannet", "HARLUN", 0xff4a90ff, 0xff1f2a40, 660, 420,
          { { K::knobs, 0.0f, 0.0f, 1.0f, 0.24f, 1, 8 }, { K::knobs, 0.0f, 0.28f, 0.12f, 0.72f, 5, 1 }, { K::knobs, 0.88f, 0.28f, 0.12f, 0.72f, 5, 1 },
            { K::faders, 0.16f, 0.3f, 0.56f, 0.7f, 1, 8 }, { K::faders, 0.74f, 0.3f, 0.1f, 0.7f, 1, 1 } } },
        { "marten", "Asset_App_Logo_Harlun_MARTEN.png", "Asset_App_Image_Harlun_MARTEN.png", "Marten", "HARLUN", 0xffa066ff, 0xff2c2340, 660, 420,
          { { K::display, 0.0f, 0.0f, 0.32f, 0.3f }, { K::knobs, 0.36f, 0.0f, 0.64f, 0.36f, 1, 8 },
            { K::pads, 0.0f, 0.42f, 1.0f, 0.42f, 2, 8 }, { K::buttons, 0.0f, 0.88f, 1.0f, 0.12f, 1, 10 } } },
        { "ermine", "Asset_App_Logo_Harlun_ERMINE.png", "Asset_App_Image_Harlun_ERMINE.png", "Ermine", "HARLUN", 0xff5fd068, 0xff20382a, 660, 420,
          { { K::knobs, 0.0f, 0.0f, 0.62f, 0.4f, 2, 6 }, { K::display, 0.68f, 0.0f, 0.32f, 0.3f },
            { K::pads, 0.0f, 0.46f, 1.0f, 0.38f, 2, 8 }, { K::buttons, 0.0f, 0.88f, 1.0f, 0.12f, 1, 12 } } },
        { "siskin", "Asset_App_Logo_Harlun_SISKIN.png", "Asset_App_Image_harlun_SISKIN.png", "Siskin", "HARLUN", 0xffffd23f, 0xff3a3420, 660, 360,
          { { K::knobs, 0.0f, 0.0f, 1.0f, 0.7f, 2, 8 }, { K::buttons, 0.0f, 0.78f, 1.0f, 0.22f, 1, 8 } } },
        { "plover", "Asset_App_Logo_Harlun_Plover.png", "Asset_App_Image_Harlun_Plover.png", "Plover", "HARLUN", 0xffff9f1c, 0xff3d2e1a, 660, 400,
          { { K::buttons, 0.0f, 0.0f, 0.5f, 0.46f, 2, 8 }, { K::knobs, 0.54f, 0.0f, 0.46f, 0.46f, 4, 8 },
            { K::display, 0.0f, 0.54f, 0.3f, 0.3f }, { K::jacks, 0.86f, 0.54f, 0.14f, 0.46f, 2, 1 } } },
        { "heron", "Asset_App_Logo_Harlun_Heron.png", "Asset_App_PlaceHolder_Harlun_Heron.png", "Heron", "VESTRA", 0xffff4fa3, 0xff3d2232, 660, 400,
          { { K::pads, 0.0f, 0.0f, 0.46f, 1.0f, 4, 4 }, { K::knobs, 0.52f, 0.0f, 0.48f, 0.46f, 2, 4 }, { K::faders, 0.52f, 0.52f, 0.48f, 0.48f, 1, 4 } } },
    };
    return all;
}

juce::Rectangle<float> cell (juce::Rectangle<float> area, int rows, int columns, int row, int column)
{
    const auto w = area.getWidth() / (float) columns;
    const auto h = area.getHeight() / (float) rows;
    return { area.getX() + w * (float) column, area.getY() + h * (float) row, w, h };
}

void drawSmallKnob (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float turn)
{
    const auto d = 0.82f * juce::jmin (area.getWidth(), area.getHeight());
    const auto knob = juce::Rectangle<float> (d, d).withCentre (area.getCentre());
    g.setColour (juce::Colour (0xff121212));
    g.fillEllipse (knob.expanded (0.04f * d));
    g.setColour (juce::Colour (0xff3a3a3a));
    g.fillEllipse (knob);
    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillEllipse (knob.reduced (0.2f * d));

    // The pointer, turned a little differently on every knob.
    const auto angle = juce::degreesToRadians (-135.0f + 270.0f * turn);
    g.setColour (accent);
    g.drawLine (juce::Line<float> (knob.getCentre().getPointOnCircumference (0.12f * d, angle),
                                   knob.getCentre().getPointOnCircumference (0.46f * d, angle)),
                0.09f * d);
}

void drawBlock (juce::Graphics& g, const Block& block, juce::Rectangle<float> inner, juce::Colour accent, juce::uint32& seed)
{
    const auto area = juce::Rectangle<float> (inner.getX() + block.x * inner.getWidth(), inner.getY() + block.y * inner.getHeight(),
                                              block.w * inner.getWidth(), block.h * inner.getHeight());
    // A fixed sequence, so that drawing again gives the same pictures.
    const auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (float) ((seed >> 16) % 1000) / 1000.0f; };

    switch (block.kind)
    {
        case K::knobs:
            for (int r = 0; r < block.rows; ++r)
                for (int c = 0; c < block.columns; ++c)
                    drawSmallKnob (g, cell (area, block.rows, block.columns, r, c), accent, next());
            break;

        case K::pads:
            for (int r = 0; r < block.rows; ++r)
                for (int c = 0; c < block.columns; ++c)
                {
                    const auto pad = cell (area, block.rows, block.columns, r, c).reduced (4.0f);
                    const bool lit = next() > 0.6f;
                    g.setColour (lit ? accent : juce::Colour (0xff4a4a4a));
                    g.fillRoundedRectangle (pad, 5.0f);
                    g.setColour (juce::Colour (0xff141414));
                    g.drawRoundedRectangle (pad, 5.0f, 1.5f);
                }
            break;

        case K::faders:
            for (int c = 0; c < block.columns; ++c)
            {
                const auto slot = cell (area, 1, block.columns, 0, c);
                const auto track = juce::Rectangle<float> (0.14f * slot.getWidth() + 2.0f, slot.getHeight() - 8.0f).withCentre (slot.getCentre());
                g.setColour (juce::Colour (0xff101010));
                g.fillRoundedRectangle (track, 2.0f);
                const auto capWidth = juce::jmin (0.7f * slot.getWidth(), 28.0f);
                const auto capY = track.getY() + (0.1f + 0.8f * next()) * track.getHeight();
                const auto cap = juce::Rectangle<float> (capWidth, 12.0f).withCentre ({ slot.getCentreX(), capY });
                g.setColour (juce::Colour (0xffd8d8d8));
                g.fillRoundedRectangle (cap, 2.0f);
                g.setColour (accent);
                g.fillRect (cap.withSizeKeepingCentre (cap.getWidth(), 2.0f));
            }
            break;

        case K::keys:
        {
            g.setColour (juce::Colour (0xff101010));
            g.fillRect (area);
            for (int c = 0; c < block.columns; ++c)
            {
                const auto key = cell (area, 1, block.columns, 0, c).reduced (1.0f, 0.0f);
                g.setColour (juce::Colour (0xfff2f2f2));
                g.fillRect (key);
            }
            // Black keys after the first, second, fourth, fifth and sixth white key of each octave.
            const auto keyWidth = area.getWidth() / (float) block.columns;
            for (int c = 0; c < block.columns - 1; ++c)
            {
                const int inOctave = c % 7;
                if (inOctave == 2 || inOctave == 6)
                    continue;
                g.setColour (juce::Colour (0xff161616));
                g.fillRect (juce::Rectangle<float> (area.getX() + keyWidth * (float) (c + 1) - 0.32f * keyWidth, area.getY(),
                                                    0.64f * keyWidth, 0.6f * area.getHeight()));
            }
            break;
        }

        case K::jacks:
            for (int r = 0; r < block.rows; ++r)
                for (int c = 0; c < block.columns; ++c)
                {
                    const auto place = cell (area, block.rows, block.columns, r, c);
                    const auto d = 0.55f * juce::jmin (place.getWidth(), place.getHeight());
                    const auto ring = juce::Rectangle<float> (d, d).withCentre (place.getCentre());
                    g.setColour (juce::Colour (0xffb8b8b8));
                    g.fillEllipse (ring);
                    g.setColour (juce::Colour (0xff0c0c0c));
                    g.fillEllipse (ring.reduced (0.25f * d));
                }
            break;

        case K::display:
        {
            const auto screen = area.reduced (4.0f);
            g.setColour (juce::Colour (0xff0e1410));
            g.fillRoundedRectangle (screen, 4.0f);
            g.setColour (accent);
            for (int line = 0; line < 3; ++line)
                g.fillRect (screen.getX() + 8.0f, screen.getY() + 8.0f + 10.0f * (float) line,
                            (0.3f + 0.6f * next()) * (screen.getWidth() - 16.0f), 4.0f);
            break;
        }

        case K::buttons:
            for (int r = 0; r < block.rows; ++r)
                for (int c = 0; c < block.columns; ++c)
                {
                    const auto place = cell (area, block.rows, block.columns, r, c);
                    const auto button = juce::Rectangle<float> (0.6f * place.getWidth(), juce::jmin (0.6f * place.getHeight(), 18.0f))
                                            .withCentre (place.getCentre());
                    g.setColour (juce::Colour (0xff1a1a1a));
                    g.fillRoundedRectangle (button, 3.0f);
                    g.setColour (next() > 0.7f ? accent : juce::Colour (0xff6a6a6a));
                    g.fillRoundedRectangle (button.reduced (2.0f), 2.0f);
                }
            break;
    }
}

juce::Image drawDevice (const ModelArt& model, const juce::Typeface::Ptr& semibold)
{
    juce::Image image (juce::Image::ARGB, model.width, model.height, true);
    juce::Graphics g (image);
    const auto accent = juce::Colour (model.accent);
    const auto body = image.getBounds().toFloat().reduced (6.0f);

    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRoundedRectangle (body.expanded (3.0f), 18.0f);
    g.setColour (juce::Colour (model.body));
    g.fillRoundedRectangle (body, 16.0f);

    // Name plate: the maker and the model, with the accent line under them.
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (semibold).withHeight (30.0f));
    g.drawText (juce::String (model.plate) + " " + juce::String (model.title).toUpperCase(), body.withTrimmedLeft (24.0f).withHeight (52.0f),
                juce::Justification::centredLeft, false);
    g.setColour (accent);
    g.fillRect (body.getX() + 24.0f, body.getY() + 50.0f, body.getWidth() - 48.0f, 4.0f);

    const auto inner = body.withTrimmedTop (66.0f).reduced (24.0f, 0.0f).withTrimmedBottom (20.0f);
    juce::uint32 seed = model.accent & 0xffff;
    for (const auto& block : model.blocks)
        drawBlock (g, block, inner, accent, seed);

    return image;
}

juce::Image drawModelLogo (const ModelArt& model, const juce::Typeface::Ptr& semibold)
{
    juce::Image image (juce::Image::ARGB, 400, 160, true);
    juce::Graphics g (image);
    const auto plate = image.getBounds().toFloat().reduced (6.0f);

    g.setColour (juce::Colour (model.accent));
    g.fillRoundedRectangle (plate, 22.0f);

    // A knob for a mark, then the name.
    const auto mark = juce::Rectangle<float> (76.0f, 76.0f).withCentre ({ plate.getX() + 62.0f, plate.getCentreY() });
    g.setColour (darkGrey);
    g.fillEllipse (mark);
    g.setColour (juce::Colour (model.accent));
    g.drawLine (juce::Line<float> (mark.getCentre(), mark.getCentre().getPointOnCircumference (30.0f, juce::degreesToRadians (40.0f))), 8.0f);

    g.setColour (darkGrey);
    g.setFont (juce::Font (semibold).withHeight (64.0f));
    g.drawText (model.title, plate.withTrimmedLeft (118.0f).withTrimmedRight (12.0f), juce::Justification::centredLeft, false);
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

    for (const auto& model : models())
    {
        const auto folder = out.getChildFile ("models").getChildFile (model.folder);
        ok = ok && folder.createDirectory()
             && writePng (drawModelLogo (model, semibold), folder.getChildFile (model.logoFile))
             && writePng (drawDevice (model, semibold), folder.getChildFile (model.imageFile));
    }

    // The Heron's Device Map keyboard, beside its logo and picture.
    ok = ok && writePng (drawHeronDeviceMap (semibold), out.getChildFile ("models").getChildFile ("heron").getChildFile ("Asset_App_Device_Map_Heron.png"));

    return ok ? 0 : 1;
}
