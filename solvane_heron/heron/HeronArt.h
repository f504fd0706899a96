/*
 * Paints the device picture from back to front and offers the function through a ModelArt row,
 * next to the picture names and the layout of the smaller pictures. Most controls take their place
 * from the hotspot table by index, so a changed hotspot moves the drawing too, while the body,
 * title and wheels use fractions of their own. The index ranges written into the loops must
 * therefore match the table's order. Later shapes cover earlier ones, so the drawing order counts.
 */
#pragma once

// Only the pictures tool (Resources/tools) includes this: it redraws the pictures in
// Resources/images/models/heron/ from this row.
#include "ModelArt.h"
#include "HeronHotspots.h"

namespace Solvane::Art
{
// The Heron seen from above, its controls placed on the editor's own hotspot table so that
// every hotspot lies on what it stands for.
inline juce::Image drawHeronDeviceMap (const juce::Typeface::Ptr& semibold)
{
    constexpr int width = 2560, height = 1008;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    const auto w = (float) width, h = (float) height;
    // Hotspots are fractions of the picture, scaled here to pixels: an x of 0.5 becomes 1280. The
    // index is not checked, so it has to lie within the table.
    const auto spot = [&] (int i)
    {
        const auto& r = Solvane::Heron::hotspots[i];
        return juce::Rectangle<float> (r.getX() * w, r.getY() * h, r.getWidth() * w, r.getHeight() * h);
    };
    // Sets colour and font on each call, so callers must choose their own colour again before the
    // next shape. The final false turns off the ellipsis for text that does not fit.
    const auto text = [&] (const juce::String& t, juce::Rectangle<float> area, float size, juce::Colour colour)
    {
        g.setColour (colour);
        g.setFont (juce::Font (semibold).withHeight (size));
        g.drawText (t, area, juce::Justification::centred, false);
    };
    const juce::Colour print (0xffc8c8c8);

    // The image has no alpha channel, so this grey is what shows outside the body's rounded
    // corners.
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
    // Subtracting 41 turns the hotspot index into a place in jackNames; the range and the array
    // have to change together.
    for (int i = 41; i <= 44; ++i)
    {
        const auto r = spot (i);
        // Taking the shorter side keeps the socket round and inside its hotspot: 100 by 80 gives a
        // diameter of 72.
        const auto d = juce::jmin (r.getWidth(), r.getHeight()) * 0.9f;
        const auto socket = juce::Rectangle<float> (d, d).withCentre (r.getCentre());
        g.setColour (juce::Colour (0xff8a8a8a));
        g.fillEllipse (socket);
        g.setColour (juce::Colour (0xff101010));
        // The inset applies to each side, so the hole is 56% of the socket's diameter.
        g.fillEllipse (socket.reduced (d * 0.22f));
        // The label sits 2 pixels below the hotspot and reaches 24 pixels past it on both sides,
        // giving the name more room than the jack's width.
        text (jackNames[i - 41], r.withY (r.getBottom() + 2.0f).withHeight (26.0f).expanded (24.0f, 0.0f), 20.0f, print);
    }

    text ("VESTRA HERON", { 0.02f * w, 0.17f * h, 0.11f * w, 0.05f * h }, 40.0f, juce::Colour (0xffffb608));

    // Pitch and modulation wheels.
    for (int i = 0; i < 2; ++i)
    {
        // The wheels have no hotspot here; their left edges fall at 0.03 and 0.075 of the width.
        const juce::Rectangle<float> wheel ((0.03f + 0.045f * (float) i) * w, 0.3f * h, 0.03f * w, 0.22f * h);
        g.setColour (juce::Colour (0xff101010));
        g.fillRoundedRectangle (wheel.expanded (6.0f), 8.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff555555), wheel.getY(), juce::Colour (0xff2a2a2a), wheel.getBottom()));
        g.fillRoundedRectangle (wheel, 6.0f);
        g.setColour (juce::Colour (0xff222222));
        // Ridges every 16 pixels, stopping before the wheel's lower edge.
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
        // y grows downwards, so the negative offset points the marker up; 0.42 of the diameter
        // ends it inside the rim at 0.5.
        g.drawLine (juce::Line<float> (knob.getCentre(), knob.getCentre().translated (0.0f, -d * 0.42f)), 3.0f);
    }

    // Faders: slot and cap.
    for (int i = 9; i < 18; ++i)
    {
        const auto r = spot (i);
        const auto slot = juce::Rectangle<float> (8.0f, r.getHeight() - 8.0f).withCentre (r.getCentre());
        g.setColour (juce::Colour (0xff050505));
        g.fillRoundedRectangle (slot, 4.0f);
        // The remainder staggers the caps between 0.30 and 0.50 of the height: index 9 gives 0.50,
        // index 10 gives 0.30.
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
            // Two columns by three rows: k 3 has remainder 1 and quotient 1, so "<<" lands in the
            // right column of the middle row. The inset leaves the gaps between buttons.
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
        // Each colour covers two neighbouring pads and the pattern repeats every eight: 22 and 23
        // take the first, 28 and 29 the fourth, 30 the first again. The result stays within 0 to
        // 3.
        g.setColour (padColours[((i - 22) % 8) / 2].withAlpha (0.75f));
        g.drawRoundedRectangle (r.reduced (3.0f), 6.0f, 4.0f);
    }

    // Ribbon.
    {
        const auto r = spot (38).reduced (0.0f, 10.0f);
        g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff202024), r.getX(), juce::Colour (0xff34343a), r.getRight()));
        // A corner radius of half the height makes the ends fully round.
        g.fillRoundedRectangle (r, r.getHeight() / 2.0f);
        g.setColour (juce::Colour (0xff55555c));
        g.drawRoundedRectangle (r, r.getHeight() / 2.0f, 2.0f);
    }

    // Keyboard: 61 keys, C to C.
    {
        const auto r = spot (40);
        // Five octaves of 7 white keys and the closing C make 36; the 25 black keys drawn below
        // complete the 61.
        constexpr int whiteKeys = 36;
        const auto keyWidth = r.getWidth() / (float) whiteKeys;
        g.setColour (juce::Colour (0xff0a0a0a));
        // The dark backing goes down first, as it is what shows through the 3-pixel gaps between
        // the white keys.
        g.fillRect (r.expanded (4.0f, 0.0f));

        for (int k = 0; k < whiteKeys; ++k)
        {
            const juce::Rectangle<float> key (r.getX() + keyWidth * (float) k + 1.5f, r.getY(), keyWidth - 3.0f, r.getHeight() - 4.0f);
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffe6e6e6), key.getY(), juce::Colours::white, key.getBottom()));
            g.fillRoundedRectangle (key, 4.0f);
        }

        // Black keys come after all the white ones so that they lie on top. The loop stops one
        // short because the last C has no black key to its right.
        for (int k = 0; k < whiteKeys - 1; ++k)
        {
            const auto degree = k % 7; // C D E F G A B
            // Nothing is drawn after E and B, which have no black key above them.
            if (degree == 2 || degree == 6)
                continue;

            // Shifting left by 0.3 of a key and drawing 0.6 wide centres the black key on the line
            // between two white ones.
            const juce::Rectangle<float> key (r.getX() + keyWidth * ((float) k + 1.0f) - keyWidth * 0.3f, r.getY(), keyWidth * 0.6f, r.getHeight() * 0.6f);
            g.setColour (juce::Colour (0xff111111));
            g.fillRoundedRectangle (key, 3.0f);
        }
    }

    return image;
}

// The Heron's logo and device picture, and its Device Map keyboard beside them.
inline const ModelArt heronArt { "heron", "Asset_App_Logo_Harlun_Heron.png", "Asset_App_PlaceHolder_Harlun_Heron.png", "Heron", "VESTRA", 0xffff4fa3, 0xff3d2232, 660, 400,
    { { K::pads, 0.0f, 0.0f, 0.46f, 1.0f, 4, 4 }, { K::knobs, 0.52f, 0.0f, 0.48f, 0.46f, 2, 4 }, { K::faders, 0.52f, 0.52f, 0.48f, 0.48f, 1, 4 } },
    "Asset_App_Device_Map_Heron.png", drawHeronDeviceMap };
} // namespace Solvane::Art
