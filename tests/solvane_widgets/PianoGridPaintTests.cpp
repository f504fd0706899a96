#include "GridTestSupport.h"

#include <PianoGridColours.h>
#include <PianoGridHeader.h>
#include <PianoGridIndicator.h>
#include <PianoGridKeyboard.h>
#include <PianoKeyLayout.h>
#include <PianoRollComponent.h>
#include <PianoRow.h>

using namespace gridtest;

namespace
{
    juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance
            && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    /** Pixels in the area that differ from the colour. */
    int inkIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += near (image.getPixelAt (x, y), background, 8) ? 0 : 1;
        return count;
    }

    /** Pixels in the area close to the colour. */
    int pixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += near (image.getPixelAt (x, y), colour, 40) ? 1 : 0;
        return count;
    }

    const juce::Colour blackRow (0xff000080), whiteRow (0xff008000), barLine (0xff808080),
                       headerBackground (0xffc0c0ff), indicatorColour (0xffff00ff), noteColour (0xffff8000),
                       legatoColour (0xff00ffff), tiedColour (0xff0000ff), barNumber (0xffffff00);
}

struct PianoGridPaint : public GridFixture
{
    PianoGridPaint()
    {
        grid.setColour (MidiGrid::blackKeyRowColourId, blackRow);
        grid.setColour (MidiGrid::whiteKeyRowColourId, whiteRow);
        grid.setColour (MidiGrid::barLineColourId, barLine);
        grid.setColour (MidiGrid::headerBackgroundColourId, headerBackground);
        grid.setColour (MidiGrid::indicatorColourId, indicatorColour);
        grid.setColour (MidiGrid::noteColourId, noteColour);
        grid.setColour (MidiGrid::legatoNoteColourId, legatoColour);
        grid.setColour (MidiGrid::tiedNoteColourId, tiedColour);
        grid.setColour (MidiGrid::barNumberColourId, barNumber);
        grid.setHeaderVisible (false);
        grid.showIndicator (false);
    }
};

TEST_F (PianoGridPaint, RowsFollowTheKeysAndBarsAreLined)
{
    const auto image = render (grid);

    // Row 0 is MIDI note 127 (G, white), row 1 is 126 (F sharp, black), row 11 is 116 (G sharp).
    struct Case { int row; juce::Colour colour; };
    const Case cases[] = { { 0, whiteRow }, { 1, blackRow }, { 2, whiteRow }, { 11, blackRow }, { 127, whiteRow } };

    for (const auto& c : cases)
        EXPECT_EQ (image.getPixelAt (62, c.row * 16 + 8), c.colour) << "row " << c.row;

    EXPECT_EQ (image.getPixelAt (62, 16), juce::Colour (0xff343434));   // separator between rows
    EXPECT_EQ (image.getPixelAt (132, 8), barLine.darker (1.0f));      // start of bar 2
    EXPECT_EQ (image.getPixelAt (131, 8), whiteRow);
    EXPECT_EQ (image.getPixelAt (40, 8).getAlpha(), 255);              // the key column
}

TEST_F (PianoGridPaint, NotesShowTheirAttributeColourAndShape)
{
    // Each note: four steps (80 pixels) on its own white-key row at step 1.
    struct Case { PianoNoteAttribute attribute; juce::Colour colour; bool arrow; };
    const Case cases[] = {
        { Standard, noteColour, false },
        { Legato, legatoColour, true },
        { TieStart, tiedColour, true },
        { TieContinue, tiedColour, true },
        { TieEnd, tiedColour, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attribute);
        grid.removeAllNotes (false);
        auto* note = put (2, 1.0f, c.attribute, 4.0f);
        ASSERT_EQ (note->getBounds(), juce::Rectangle<int> (72, 32, 80, 16));

        const auto image = render (grid);
        EXPECT_EQ (image.getPixelAt (72 + 30, 33), c.colour);
        EXPECT_EQ (image.getPixelAt (72 + 30, 32), juce::Colour (0xff343434));  // a pixel of row gap stays
        // The arrow narrows to its tip, leaving the top right corner to the row.
        EXPECT_EQ (image.getPixelAt (72 + 78, 33), c.arrow ? whiteRow : c.colour);
        EXPECT_EQ (image.getPixelAt (72 + 60, 40), c.colour);
        EXPECT_EQ (image.getPixelAt (200, 40), whiteRow);   // no note there
    }
}

TEST_F (PianoGridPaint, SelectionAndVelocityChangeTheNoteColour)
{
    auto* loud = put (2, 1.0f, Standard, 4.0f);
    auto* quiet = put (5, 1.0f, Standard, 4.0f, 1, 0.0f);
    grid.selectNote (loud, true);

    auto image = render (grid);
    EXPECT_EQ (image.getPixelAt (102, 33), noteColour.brighter (0.8f));
    EXPECT_TRUE (near (image.getPixelAt (102, 5 * 16 + 1), whiteRow.overlaidWith (noteColour.withAlpha (0.3f))));

    // While a selected note is dragged it turns darker; an unselected one lighter.
    loud->dragging = true;
    quiet->dragging = true;
    quiet->velocity = 1.0f;
    image = render (grid);
    EXPECT_EQ (image.getPixelAt (102, 33), noteColour.darker (1.0f));
    EXPECT_EQ (image.getPixelAt (102, 5 * 16 + 1), noteColour.brighter (0.4f));
}

TEST_F (PianoGridPaint, NoteTextShowsVelocityAndRatchet)
{
    auto* standard = put (2, 1.0f, Standard, 4.0f, 3);
    auto* legato = put (4, 1.0f, Legato, 4.0f, 3);
    const auto image = render (grid);

    const auto leftText = [] (const PianoGridNote* n) { return juce::Rectangle<int> (n->getX() + 2, n->getY() + 2, 24, 12); };
    const auto rightText = [] (const PianoGridNote* n) { return juce::Rectangle<int> (n->getRight() - 14, n->getY() + 2, 12, 12); };

    EXPECT_GT (pixelsOf (image, leftText (standard), juce::Colours::black), 5);
    EXPECT_GT (pixelsOf (image, rightText (standard), juce::Colours::black), 3);
    EXPECT_GT (pixelsOf (image, leftText (legato), juce::Colours::black), 5);
    EXPECT_EQ (pixelsOf (image, rightText (legato), juce::Colours::black), 0);   // no ratchet on legato notes
}

// At a narrow gate the velocity and the ratchet were drawn over each other ("63" over "1"). Each label is
// drawn only where it fits beside the other; at a width where both do not, a ratchet of 1 leaves the
// velocity alone, a ratchet above 1 is shown in its place.
TEST_F (PianoGridPaint, VelocityAndRatchetLabelsNeverOverlap)
{
    const auto noteImage = [this] (float length, int ratchet, bool showsRatchets)
    {
        grid.removeAllNotes (false);
        grid.showsRatchets = showsRatchets;
        auto* note = put (2, 1.0f, Standard, length, ratchet, 0.5f); // velocity 63
        return render (*note); // the note alone: the grid around it is not what is looked at
    };
    const auto inkLeft = [] (const juce::Image& note)
    {
        int n = 0;
        for (int y = 2; y < note.getHeight() - 2; ++y)
            for (int x = 2; x < 7; ++x)
                n += note.getPixelAt (x, y).getBrightness() < 0.2f ? 1 : 0;
        return n;
    };

    for (float length : { 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.6f, 4.0f })
    {
        SCOPED_TRACE (length);
        const auto velocityOnly = noteImage (length, 1, false);
        const auto withRatchetOne = noteImage (length, 1, true);
        const auto withRatchetThree = noteImage (length, 3, true);
        const int width = withRatchetOne.getWidth();

        // For a look at the labels: PIANO_SCREENSHOT_DIR=<folder> keeps each note as a picture.
        if (auto* dir = std::getenv ("PIANO_SCREENSHOT_DIR"))
            for (auto [image, name] : { std::pair (withRatchetOne, "ratchet1"), std::pair (withRatchetThree, "ratchet3") })
            {
                juce::FileOutputStream out (juce::File (dir).getChildFile ("note-" + juce::String (width) + "px-" + name + ".png"));
                out.setPosition (0);
                out.truncate();
                juce::PNGImageFormat().writeImageToStream (image.rescaled (image.getWidth() * 4, image.getHeight() * 4), out);
            }

        const auto areas = PianoGridNote::layOutLabels ({ 2, 0, width - 4, 16 }, juce::Font (12.0f), "63", "1", true, false);
        EXPECT_FALSE (areas.velocity.intersects (areas.ratchet));

        if (areas.ratchet.isEmpty())
        {
            // Too narrow for both: the ratchet of 1 is not drawn over the velocity.
            for (int y = 0; y < withRatchetOne.getHeight(); ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ (withRatchetOne.getPixelAt (x, y), velocityOnly.getPixelAt (x, y)) << x << ", " << y;

            // A ratchet of 3 is shown alone, at the right: nothing of "63" at the left.
            if (width >= 16)
                EXPECT_EQ (inkLeft (withRatchetThree), 0);
        }
    }
}

TEST_F (PianoGridPaint, IndicatorRulerAndBarNumbers)
{
    // Bar numbers sit in the grid only while the ruler is hidden.
    auto image = render (grid);
    const juce::Rectangle<int> firstNumber (52 + 40, grid.getHeight() - 24, 40, 22);
    EXPECT_GT (pixelsOf (image, firstNumber, barNumber), 3);

    grid.setHeaderVisible (true);
    grid.showIndicator (true);
    grid.setIndicatorPosition (0.5f);
    image = render (grid);

    EXPECT_EQ (pixelsOf (image, firstNumber, barNumber), 0);
    EXPECT_EQ (image.getPixelAt (212, 300), indicatorColour);
    EXPECT_EQ (image.getPixelAt (52 + 16, 0), headerBackground);

    // Bars of 80 pixels name their beats 2/4, 3/4 and 4/4; narrower bars only their number.
    const juce::Rectangle<int> beats (52 + 16, 0, 60, MidiGrid::headerHeight);
    EXPECT_GT (inkIn (image, beats, headerBackground), 10);

    grid.setBarWidth (79);
    grid.resized();
    image = render (grid);
    EXPECT_EQ (inkIn (image, beats.withWidth (58), headerBackground), 0);
}

TEST (PianoGridColourLookup, DefaultsPaintVisiblyAndTheLookAndFeelOverrides)
{
    PianoGrid grid;
    grid.setBarWidth (80);
    grid.setNumBars (2);
    grid.setSize (grid.getWidth(), 16 * 128);
    grid.setHeaderVisible (false);
    grid.addNote (2, 1.0f, 1, 2.0f, 1.0f, Standard);

    auto image = render (grid);
    EXPECT_EQ (image.getPixelAt (102, 33), PianoGridColours::getDefault (MidiGrid::noteColourId));
    EXPECT_EQ (image.getPixelAt (62, 16 + 8), PianoGridColours::getDefault (MidiGrid::blackKeyRowColourId));
    EXPECT_NE (PianoGridColours::getDefault (MidiGrid::noteColourId), PianoGridColours::getDefault (MidiGrid::whiteKeyRowColourId));

    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour (MidiGrid::noteColourId, juce::Colours::red);
    grid.setLookAndFeel (&lookAndFeel);
    image = render (grid);
    EXPECT_EQ (image.getPixelAt (102, 33), juce::Colours::red);
    grid.setLookAndFeel (nullptr);

    // Every grid sets this one on the look and feel it finds.
    EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().findColour (MidiGrid::blackKeyRowLineColourId), juce::Colours::black);
    EXPECT_EQ ((juce::uint32) MidiGrid::barNumberColourId, 0x9900200Cu);
}

//==============================================================================
TEST (PianoRoll, FreshRollAndItsKeyColumn)
{
    PianoRollComponent roll;
    auto& grid = *roll.grid;
    EXPECT_EQ (roll.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (grid.getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 64, 2048));
    EXPECT_EQ (grid.viewport, roll.viewport.get());

    grid.setRowHeight (18);
    grid.rowBackground->rowHeight = 18.0f;
    EXPECT_EQ (grid.rowBackground->keyHeight, 18.0f);
    grid.setBarWidth (80);
    grid.setNumBars (16);
    roll.resized();
    EXPECT_EQ (grid.rowBackground->getHeight(), 2304);

    // The horizontal bar stands above the notes.
    auto& horizontal = roll.viewport->getHorizontalScrollBar();
    EXPECT_TRUE (horizontal.isVisible());
    EXPECT_EQ (horizontal.getY(), 0);
    EXPECT_EQ (horizontal.getHeight(), 12);

    auto& keys = *grid.rowBackground;
    const auto image = render (keys);
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::white);             // MIDI 127, a white key
    EXPECT_EQ (image.getPixelAt (5, 18 + 9), juce::Colours::black);         // MIDI 126, a black key
    EXPECT_EQ (image.getPixelAt (40, 18 + 4), juce::Colours::white);        // the white keys beside it

    const auto keyRow = [] (int note) { return juce::Rectangle<int> (26, (127 - note) * 18, 26, 18); };
    EXPECT_GT (inkIn (image, keyRow (120).reduced (0, 2), juce::Colours::white), 5);  // "C8"
    EXPECT_GT (inkIn (image, keyRow (60).reduced (0, 2), juce::Colours::white), 5);   // "C3"
    EXPECT_EQ (inkIn (image, keyRow (122).reduced (0, 2), juce::Colours::white), 0);  // D carries no name
    EXPECT_EQ (juce::MidiMessage::getMidiNoteName (120, true, true, 3), "C8");
}

TEST (PianoKeyLayout, KeyPositionsAlongAKeyboard)
{
    struct Case { int note; float keyWidth; float start; float length; };
    const Case cases[] = {
        { 61, 20.0f, 712.0f, 14.0f },   // C sharp of octave 5: 20 x 35.58 rounds to 712
        { 60, 20.0f, 700.0f, 20.0f },
        { 0, 10.0f, 0.0f, 10.0f },
        { 71, 10.0f, 410.0f, 10.0f },
        { 66, 10.0f, 385.0f, 7.0f },    // 10 x 38.51 = 385.1
    };

    for (const auto& c : cases)
    {
        const auto range = PianoKeyLayout::getKeyPosition (c.note, c.keyWidth);
        EXPECT_FLOAT_EQ (range.getStart(), c.start) << c.note;
        EXPECT_FLOAT_EQ (range.getLength(), c.length) << c.note;
    }

    EXPECT_TRUE (PianoKeyLayout::isBlackKey (126));
    EXPECT_FALSE (PianoKeyLayout::isBlackKey (127));
    EXPECT_EQ (PianoKeyLayout::pitchClass (-1), 11);
}

TEST (PianoGridKeyboard, KeysFollowTheGridGeometry)
{
    juce::MidiKeyboardState state;
    PianoGridKeyboard keyboard (state);
    keyboard.setSize (60, 700);

    EXPECT_EQ (keyboard.getOrientation(), juce::MidiKeyboardComponent::verticalKeyboardFacingRight);
    EXPECT_EQ (keyboard.getKeyPosition (61, 20.0f), PianoKeyLayout::getKeyPosition (61, 20.0f));

    keyboard.setKeyWidth (20.0f);
    EXPECT_FLOAT_EQ (keyboard.getNoteWidth (1), 14.0f);
    EXPECT_FLOAT_EQ (keyboard.getNoteWidth (0), 20.0f);
    EXPECT_FLOAT_EQ (keyboard.getNoteHeight (0, 4), 40.0f);
    EXPECT_FALSE (keyboard.getKeyRectangle (60).isEmpty());
}
