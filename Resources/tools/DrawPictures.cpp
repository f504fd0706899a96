// Draws the application's embedded pictures and writes them as PNG files.
// Usage: solvane_draw_pictures <output folder> <folder with OpenSans-Semibold.ttf>
// The pictures are kept in the repository; run this again after changing the artwork.

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include "HostArt.h"
#include "ModelArtRows.h"

namespace
{
// These values are alpha, red, green, blue, so the leading ff makes both colours opaque.
const juce::Colour darkGrey (0xff333333);
const juce::Colour amber (0xffffb608);

// Every measure is a fraction of size, so the 32-pixel and the 256-pixel logo are the same
// drawing. New parts should be given as multiples of s too.
juce::Image drawAppLogo (int size)
{
    // The last argument clears the picture to transparent, which is what remains outside the
    // tile's rounded corners.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto bounds = image.getBounds().toFloat();

    // Dark tile.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff3d3d3d), 0.0f, juce::Colour (0xff262626), s));
    g.fillRoundedRectangle (bounds, 0.2f * s);

    // A MIDI socket: amber ring, five pins on the upper half circle, the key notch below.
    const auto centre = bounds.getCentre();
    // The stroke lies half on each side of this radius, so the ring's outer edge is 0.33 + 0.0325
    // = 0.3625 of the size from the centre, inside the tile's half width of 0.5.
    const auto ringRadius = 0.33f * s;
    g.setColour (amber);
    g.drawEllipse (juce::Rectangle<float> (2.0f * ringRadius, 2.0f * ringRadius).withCentre (centre), 0.065f * s);

    const auto pinRadius = 0.048f * s;
    for (int i = 0; i < 5; ++i)
    {
        // JUCE measures this angle clockwise from twelve o'clock, so the steps -90, -45, 0, 45 and
        // 90 degrees run from the left over the top to the right.
        const auto angle = juce::degreesToRadians (-90.0f + 45.0f * (float) i);
        const auto pin = centre.getPointOnCircumference (0.19f * s, angle);
        g.fillEllipse (juce::Rectangle<float> (2.0f * pinRadius, 2.0f * pinRadius).withCentre (pin));
    }

    // Still painted in the amber set for the ring.
    g.fillRoundedRectangle (juce::Rectangle<float> (0.1f * s, 0.07f * s).withCentre ({ centre.x, centre.y + 0.22f * s }),
                            0.015f * s);
    return image;
}

// The size is fixed and only the mark has a background of its own. The white name sits on
// transparency, so it needs a dark surface behind it to be readable.
juce::Image drawMakerLogo (const juce::Typeface::Ptr& semibold)
{
    juce::Image image (juce::Image::ARGB, 240, 60, true);
    juce::Graphics g (image);

    // Mark: an amber tile with a dark bar, then the name.
    g.setColour (amber);
    g.fillRoundedRectangle (12.0f, 12.0f, 36.0f, 36.0f, 6.0f);
    g.setColour (darkGrey);
    // Centred on the tile: the tile runs from 12 to 48 both ways, with its middle at 30, and the
    // bar covers 22 to 38 across and 27 to 33 down.
    g.fillRect (22.0f, 27.0f, 16.0f, 6.0f);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (semibold).withHeight (42.0f).withExtraKerningFactor (0.06f));
    g.drawText ("HARLUN", 60, 0, 176, 60, juce::Justification::centredLeft, false);
    return image;
}

// Painted from back to front, each layer covering part of the one before, so the order of the
// fills matters. No pointer is drawn.
juce::Image drawKnob (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto centre = image.getBounds().toFloat().getCentre();
    const auto circle = [&] (float diameter) { return juce::Rectangle<float> (diameter, diameter).withCentre (centre); };

    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillEllipse (circle (0.97f * s));

    // A radial gradient: the light colour sits at the upper left, and the dark one is reached at
    // the distance of the second point, about 0.69 of the size away.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4d4d4d), 0.32f * s, 0.28f * s,
                                             juce::Colour (0xff202020), centre.x, centre.y + 0.45f * s, true));
    g.fillEllipse (circle (0.9f * s));

    // Knurled edge.
    g.setColour (juce::Colour (0xff2a2a2a));
    // 32 short lines, 11.25 degrees apart. They run from 0.38 to 0.44 of the size, between the
    // cap's edge at 0.3 and the face's edge at 0.45.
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

//==============================================================================
// The controllers' logos and device pictures, drawn from the models' rows (see ModelArt.h).
using namespace Solvane::Art;

// Divides the area into equal cells and returns one of them; row and column count from 0, and rows
// and columns must be above 0. In a 200 x 100 area with 2 rows and 4 columns, row 1, column 2 is a
// 50 x 50 cell starting 100 across and 50 down.
juce::Rectangle<float> cell (juce::Rectangle<float> area, int rows, int columns, int row, int column)
{
    const auto w = area.getWidth() / (float) columns;
    const auto h = area.getHeight() / (float) rows;
    return { area.getX() + w * (float) column, area.getY() + h * (float) row, w, h };
}

// The knob is sized by the shorter side of its area, so it stays round in an oblong cell. A turn
// of 0 to 1 covers the pointer's whole sweep.
void drawSmallKnob (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float turn)
{
    // With the dark rim added below, the knob takes 0.82 x 1.08, about 0.89 of the shorter side,
    // so neighbours in a grid do not touch.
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

// Scales the block's fractions to pixels within inner, then draws its controls. The seed is passed
// by reference, so the sequence runs on from block to block: adding, removing or reordering blocks
// in a row can also change the look of the blocks after them.
void drawBlock (juce::Graphics& g, const Block& block, juce::Rectangle<float> inner, juce::Colour accent, juce::uint32& seed)
{
    const auto area = juce::Rectangle<float> (inner.getX() + block.x * inner.getWidth(), inner.getY() + block.y * inner.getHeight(),
                                              block.w * inner.getWidth(), block.h * inner.getHeight());
    // A fixed sequence, so that drawing again gives the same pictures.
    const auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (float) ((seed >> 16) % 1000) / 1000.0f; };

    // Keys and jacks take no numbers from the sequence, so they leave the seed as it was for the
    // next block.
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
                    // Trimming 4 pixels from each side leaves 8 pixels of the body showing between
                    // neighbouring pads.
                    const auto pad = cell (area, block.rows, block.columns, r, c).reduced (4.0f);
                    // About two pads in five are lit.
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
                // Faders always stand in a single row; the block's rows value is not used.
                const auto slot = cell (area, 1, block.columns, 0, c);
                const auto track = juce::Rectangle<float> (0.14f * slot.getWidth() + 2.0f, slot.getHeight() - 8.0f).withCentre (slot.getCentre());
                g.setColour (juce::Colour (0xff101010));
                g.fillRoundedRectangle (track, 2.0f);
                const auto capWidth = juce::jmin (0.7f * slot.getWidth(), 28.0f);
                // Keeps the cap's centre between 10% and 90% of the way down the track: on a track
                // 100 pixels high, from 10 to just under 90.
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
            // This dark ground shows through as the lines between the white keys, each of which
            // gives up a pixel on either side.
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
            // A black key straddles the border between key c and the next, so all the white keys
            // are painted first. The loop stops one short because a black key after the last white
            // one would hang over the block's edge. With 15 white keys this gives 10 black ones.
            for (int c = 0; c < block.columns - 1; ++c)
            {
                const int inOctave = c % 7;
                if (inOctave == 2 || inOctave == 6)
                    continue;
                g.setColour (juce::Colour (0xff161616));
                // Starting 0.32 of a key before the border with a width of 0.64 centres the black
                // key on it.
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
                    // Taking a quarter of the diameter from each side leaves a hole half as wide
                    // as the ring.
                    g.fillEllipse (ring.reduced (0.25f * d));
                }
            break;

        case K::display:
        {
            const auto screen = area.reduced (4.0f);
            g.setColour (juce::Colour (0xff0e1410));
            g.fillRoundedRectangle (screen, 4.0f);
            g.setColour (accent);
            // The spacing is in pixels and does not scale with the block. The three bars end 32
            // pixels below the top of the screen, so a display block needs a height of at least 40
            // to hold them. The longest bar takes just under 0.9 of the width between the margins.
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
                    // The limit of 18 pixels keeps buttons flat in tall cells.
                    const auto button = juce::Rectangle<float> (0.6f * place.getWidth(), juce::jmin (0.6f * place.getHeight(), 18.0f))
                                            .withCentre (place.getCentre());
                    g.setColour (juce::Colour (0xff1a1a1a));
                    g.fillRoundedRectangle (button, 3.0f);
                    // About three buttons in ten take the accent colour.
                    g.setColour (next() > 0.7f ? accent : juce::Colour (0xff6a6a6a));
                    g.fillRoundedRectangle (button.reduced (2.0f), 2.0f);
                }
            break;
    }
}

// Paints the body and name plate first, then the model's blocks in the order of its row, so a
// later block covers an earlier one where they overlap.
juce::Image drawDevice (const ModelArt& model, const juce::Typeface::Ptr& semibold)
{
    juce::Image image (juce::Image::ARGB, model.width, model.height, true);
    juce::Graphics g (image);
    // The row's value is used with its alpha, so it has to include the leading ff to be opaque.
    const auto accent = juce::Colour (model.accent);
    const auto body = image.getBounds().toFloat().reduced (6.0f);

    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRoundedRectangle (body.expanded (3.0f), 18.0f);
    g.setColour (juce::Colour (model.body));
    g.fillRoundedRectangle (body, 16.0f);

    // Name plate: the maker and the model, with the accent line under them.
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (semibold).withHeight (30.0f));
    // Only the title is put in capitals; the plate word appears as the row spells it.
    g.drawText (juce::String (model.plate) + " " + juce::String (model.title).toUpperCase(), body.withTrimmedLeft (24.0f).withHeight (52.0f),
                juce::Justification::centredLeft, false);
    g.setColour (accent);
    g.fillRect (body.getX() + 24.0f, body.getY() + 50.0f, body.getWidth() - 48.0f, 4.0f);

    // The area that block positions refer to. It begins 12 pixels below the accent line. For an
    // 800 x 500 picture the body is 788 x 488 and this area 740 x 402.
    const auto inner = body.withTrimmedTop (66.0f).reduced (24.0f, 0.0f).withTrimmedBottom (20.0f);
    // The green and blue parts of the accent start the sequence, so a model looks the same on
    // every run, while a new accent can also move its knobs and faders and light other pads.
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
    // Being in the plate's own colour, the pointer looks cut out of the mark. It ends 30 pixels
    // from the centre, within the radius of 38.
    g.drawLine (juce::Line<float> (mark.getCentre(), mark.getCentre().getPointOnCircumference (30.0f, juce::degreesToRadians (40.0f))), 8.0f);

    g.setColour (darkGrey);
    g.setFont (juce::Font (semibold).withHeight (64.0f));
    // The name has 258 pixels. The text is not shrunk to fit, so a long title needs a smaller font
    // height.
    g.drawText (model.title, plate.withTrimmedLeft (118.0f).withTrimmedRight (12.0f), juce::Justification::centredLeft, false);
    return image;
}

// Returns false when the file cannot be opened or the encoder reports a failure; main turns that
// into its exit code.
bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so without this the new picture would land
    // after the old one's bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

// Exits with 0 when everything was written, 1 when the font or an output failed, and 2 for a wrong
// number of arguments.
int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s <output folder> <font folder>\n", argv[0]);
        return 2;
    }

    // Declared before the typeface and the images so that it is destroyed after them. The variable
    // may share the namespace's name because a name before :: is looked up only among namespaces
    // and types.
    juce::ScopedJuceInitialiser_GUI juce;
    // getChildFile takes an absolute path as it is, so both arguments may be relative or absolute.
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File fonts (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    juce::MemoryBlock fontData;
    // Read before any folder is made, so a wrong font path leaves the output untouched.
    if (! fonts.getChildFile ("OpenSans-Semibold.ttf").loadFileAsData (fontData))
    {
        std::fprintf (stderr, "cannot read OpenSans-Semibold.ttf in %s\n", argv[2]);
        return 1;
    }
    // Made from the file's bytes, so the font need not be installed on the machine.
    const auto semibold = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    out.createDirectory();
    // From here on ok is chained with &&: after the first failure nothing more is drawn or
    // written, though files already finished stay in place.
    bool ok = writePng (drawKnob (128), out.getChildFile ("defaultknob.png"))
              && writePng (drawMakerLogo (semibold), out.getChildFile ("harlun_logo.png"));


    for (int size : { 32, 64, 128, 256 })
        ok = ok && writePng (drawAppLogo (size), out.getChildFile ("solvane_logo_" + juce::String (size) + ".png"));

    // The plug-in host's node artwork in its three forms: the vector drawing, a 300-dpi and a
    // 72-dpi picture (the host shows the last).
    const auto host = out.getChildFile ("host");
    // Built once and shared by the three forms, so they cannot differ in content. The larger
    // picture stretches the 1258 x 448 drawing by about 4.17 each way, the smaller by barely more
    // than 1.
    const auto velmont = Solvane::Art::Host::velmontLayers (semibold);
    ok = ok && host.createDirectory()
         && host.getChildFile ("Velmont_plugin_serigraphy_background.svg").replaceWithText (Solvane::Art::Host::writeSvg (velmont))
         && writePng (Solvane::Art::Host::drawLayers (velmont, 5242, 1868), host.getChildFile ("Velmont_plugin_serigraphy_background_300.png"))
         && writePng (Solvane::Art::Host::drawLayers (velmont, 1259, 449), host.getChildFile ("Velmont_plugin_serigraphy_background_72.png"));

    for (const auto* model : modelArts)
    {
        const auto folder = out.getChildFile ("models").getChildFile (model->folder);
        // createDirectory also makes missing parent folders and succeeds when the folder is
        // already there.
        ok = ok && folder.createDirectory()
             && writePng (drawModelLogo (*model, semibold), folder.getChildFile (model->logoFile))
             && writePng (drawDevice (*model, semibold), folder.getChildFile (model->imageFile));

        // The function pointer alone decides whether there is a further picture, so a row that
        // sets it must set extraFile as well.
        if (model->drawExtra != nullptr)
            ok = ok && writePng (model->drawExtra (semibold), folder.getChildFile (model->extraFile));
    }

    return ok ? 0 : 1;
}
