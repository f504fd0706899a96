/*
 * Checks where the settings panel and the sequencer page put their controls and what they paint.
 * The row height calculation is tested alone on hand-made flex boxes; the other tests size a real
 * page, let pending work settle, and then read bounds or take a snapshot. Sizing and settling must
 * come first, because the bounds and pictures read afterwards come from the last layout. Pictures
 * are judged by single pixels or by their number of colours, not against stored images.
 */
#include "MartenFixture.h"
#include "look/SolvaneLookAndFeel.h"
#include "sequencer/SequencerTabBar.h"
#include "PictureChecks.h"

#include <set>

using namespace Solvane;

namespace
{
// The margins are top, right, bottom and left, so an item takes 118 + 102 = 220 pixels across and
// its height plus 8 down. The expected heights in the test below follow from these two sums.
juce::FlexBox rowOf (std::initializer_list<float> heights, float width = 102.0f)
{
    juce::FlexBox box;
    for (auto h : heights)
        box.items.add (juce::FlexItem().withWidth (width).withHeight (h).withMargin ({ 4.0f, 0.0f, 4.0f, 118.0f }));
    return box;
}

/** Keeps the picture where a person can look at it, when asked to. */
void keepScreenshot (const juce::Image& image, const juce::String& name) { pictures::keep (image, "MARTEN_SCREENSHOT_DIR", name); }

using pictures::countColours;
} // namespace

TEST (MartenRowHeight, TheTallestItemOfEachLineCounts)
{
    // Without items there is no line to measure, and the height is 0 instead of a bare margin.
    juce::FlexBox empty;
    EXPECT_EQ (MartenDevSetV010400Panel::getRowHeight (empty, 500.0f), 0.0f);

    // Worked example: at 600 pixels two items of 220 fit but three, at 660, do not. The eight
    // items make four lines of 28, 28, 70 and 28, together 154. A line is as tall as its tallest
    // item, so one knob of 62 raises its line to 70.
    const struct
    {
        std::vector<float> heights;
        float width;
        float expected;
    } cases[] = {
        { { 20, 20, 20 }, 220.0f, 84.0f },                 // one control per line
        { { 20, 62, 20, 62, 62 }, 220.0f, 266.0f },        // a knob band, narrow
        { { 20, 62, 20, 62, 62 }, 500.0f, 210.0f },        // two per line: 70 + 70 + 70
        { { 20, 20, 20, 20, 20, 62, 20, 20 }, 600.0f, 154.0f }, // the CV band at 800 px
        { { 20, 20 }, 440.0f, 28.0f },                     // exactly filling the width stays one line
        { { 20, 20, 20 }, 440.0f, 56.0f },
        { { 20.6f }, 500.0f, 28.0f },                      // truncated after the margins
    };

    for (const auto& c : cases)
    {
        juce::FlexBox box;
        for (auto h : c.heights)
            box.items.add (juce::FlexItem().withWidth (102.0f).withHeight (h).withMargin ({ 4.0f, 0.0f, 4.0f, 118.0f }));
        // The boxes are not set to wrap. Lines are broken by the width handed to getRowHeight.
        EXPECT_EQ (MartenDevSetV010400Panel::getRowHeight (box, c.width), c.expected) << c.heights.size() << " at " << c.width;
    }

    auto knob = rowOf ({ 20, 62, 20, 62, 62 });
    // Five items need 1100 pixels, so at 1760 they share one line.
    EXPECT_EQ (MartenDevSetV010400Panel::getRowHeight (knob, 1760.0f), 70.0f);
}

// Lays the settings page out at a chosen width and compares bands with controls by their bounds,
// without painting.
class MartenLayout : public MartenFixture
{
protected:
    void layOut (int width)
    {
        // Only the width decides how the bands wrap. The height stays at 600 although the content
        // can be much taller.
        settings().setSize (width, 600);
        settle();
    }

    /** Every control and caption of every band lies inside that band's laid-out bounds. */
    void expectControlsInsideTheirBands()
    {
        const auto& bands = panel().getLayout().items;
        // Checked before the loop so that the band numbers used for the layout items and for
        // getBandControls refer to the same bands.
        ASSERT_EQ (bands.size(), MartenDevSetV010400Panel::numBands);

        for (int b = 0; b < bands.size(); ++b)
        {
            // The flex layout works in floats and components in whole pixels, so the band is
            // rounded before the two are compared.
            const auto band = bands.getReference (b).currentBounds.toNearestInt();

            for (auto* control : panel().getBandControls (b))
            {
                // Captions are siblings of their control, found by searching the panel's children
                // for a label attached to it. A label of width 0 shows nothing and is skipped.
                EXPECT_TRUE (band.contains (control->getBounds())) << control->getName() << " leaves band " << b;
                for (auto* child : panel().getChildren())
                    if (auto* label = dynamic_cast<juce::Label*> (child))
                        if (label->getAttachedComponent() == control && label->getWidth() > 0)
                            EXPECT_TRUE (band.contains (label->getBounds())) << label->getName() << " leaves band " << b;
            }
        }
    }
};

TEST_F (MartenLayout, BandsHoldTheirControlsAt800And1960Pixels)
{
    layOut (800);
    const auto& bands = panel().getLayout().items;
    // Bands 17 and 24 reach the 154 and 210 worked out in the row height test, which ties the real
    // page to that calculation.
    EXPECT_EQ ((int) bands.getReference (17).currentBounds.getHeight(), 154);
    EXPECT_EQ ((int) bands.getReference (24).currentBounds.getHeight(), 210);
    expectControlsInsideTheirBands();

    layOut (1960);
    EXPECT_EQ (panel().getPanelContentHeight(), 1330);
    expectControlsInsideTheirBands();

    layOut (400);
    // A narrow page puts fewer controls on a line, so the content grows from 1330 pixels at 1960
    // wide to 2822 here.
    EXPECT_EQ (panel().getPanelContentHeight(), 2822);
}

TEST_F (MartenLayout, BandsAreFramedInAlternateColours)
{
    layOut (800);
    auto& p = panel();
    const auto image = p.createComponentSnapshot (p.getLocalBounds());
    const auto& bands = p.getLayout().items;

    // Samples one pixel 60 to the right and 2 below the band's top left corner. Even bands are the
    // darker grey and odd ones the lighter, so band 29 must match band 1.
    const auto inside = [&] (int band)
    {
        const auto r = bands.getReference (band).currentBounds;
        return image.getPixelAt ((int) r.getX() + 60, (int) r.getY() + 2);
    };

    EXPECT_EQ (inside (0), juce::Colour (0xFF505050));
    EXPECT_EQ (inside (1), juce::Colour (0xFF716E6E));
    EXPECT_EQ (inside (29), juce::Colour (0xFF716E6E));
}

TEST_F (MartenLayout, BothPagesPaintWhatTheyShow)
{
    // Sequence 0 gets 16 steps before its step 2 is delivered with two notes, so that the
    // sequencer page has something to draw.
    deliver (marten ({ 0x6F, 0x00, 0x10, 0x50, 0x00 }));
    deliver (marten ({ 0x71, 0x00, 0x02, 0x01, 0x3C, 0x40, 0x7F, 0x60, 0x03, 0x02 }));
    deliver (marten ({ 0x08, 0x01 }));

    auto& s = settings();
    s.setSize (960, 720);
    settle();
    const auto settingsShot = s.createComponentSnapshot (s.getLocalBounds());
    keepScreenshot (settingsShot, "marten-settings-page.png");
    // More than 20 colours rules out a blank or barely drawn page without tying the test to exact
    // pixels or fonts.
    EXPECT_GT (countColours (settingsShot), 20);

    auto& q = sequencer();
    q.setSize (1200, 700);
    settle();
    const auto sequencerShot = q.createComponentSnapshot (q.getLocalBounds());
    keepScreenshot (sequencerShot, "marten-sequencer-page.png");
    EXPECT_GT (countColours (sequencerShot), 20);

    // The two notes show on the grid where their rows and step are.
    auto& g = grid (0);
    for (int i = 0; i < g.getNumNotes(); ++i)
    {
        auto* note = g.getNoteAt (i);
        EXPECT_TRUE (note->isVisible());
        EXPECT_GT (note->getWidth(), 0);
        // The component must sit exactly where the grid computes the note's place, so a note left
        // behind after a resize would fail here.
        EXPECT_EQ (note->getBounds(), g.getNoteRect (note));
    }
}

// The shared settings bar of a model with Swing choices: each shown control at its place with its
// caption, and the gesture help right of Export.
TEST_F (MartenLayout, TheTabBarKeepsItsControlsCaptionsAndHelpInPlace)
{
    static const struct
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    } placed[] = {
        { "new label", "Length", { 64, 0, 80, 16 } },      { "seqLengthSlider", "", { 12, 16, 92, 52 } },
        { "new label", "Swing(%)", { 154, 0, 92, 16 } },   { "seqSwingSlider", "", { 150, 24, 60, 24 } },
        { "new label", "Gate", { 254, 0, 76, 16 } },       { "seqGateComboBox", "", { 250, 24, 60, 24 } },
        { "seqImport", "Import", { 330, 24, 60, 24 } },    { "seqExport", "Export", { 400, 24, 60, 24 } },
    };

    auto& q = sequencer();
    q.setSize (1200, 700);
    settle();
    auto& bar = q.getSequence (0).getTabBar();

    // Turns a control into one line of text. Several captions share the name "new label", so text
    // and bounds are needed to tell them apart, and a failed comparison prints both lists in
    // readable form.
    const auto describe = [] (const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds)
    { return (name + " \"" + text.replace ("\n", "\\n") + "\" " + bounds.toString()).toStdString(); };

    std::vector<std::string> expected, shown;
    for (auto& p : placed)
        expected.push_back (describe (p.name, p.text, p.bounds));
    for (auto* child : bar.getChildren())
    {
        // The gesture help is checked on its own.
        if (! child->isVisible() || child == &bar.getGestureHelp())
            continue;

        juce::String text;
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            text = label->getText();
            EXPECT_EQ (label->getFont().getHeight(), 12.0f) << text;
        }
        else if (auto* button = dynamic_cast<juce::Button*> (child))
        {
            text = button->getButtonText();
        }
        shown.push_back (describe (child->getName(), text, child->getBounds()));
    }
    // Both lists are sorted because the order in which the bar added its children does not matter.
    std::sort (expected.begin(), expected.end());
    std::sort (shown.begin(), shown.end());
    EXPECT_EQ (shown, expected);

    // An area of plain background has one colour, so a second one shows that something was drawn
    // there. The two areas lie in the left and right columns of the help.
    const auto drawn = bar.createComponentSnapshot (bar.getLocalBounds());
    for (auto line : { juce::Rectangle<int> (500, 12, 200, 14), { 900, 40, 200, 14 } })
        EXPECT_GT (countColours (drawn.getClippedImage (line)), 1) << "a help line at " << line.toString();

    // A narrow page still shows what fits of the help.
    q.setSize (800, 700);
    settle();
    // The right help column ends at 900 + 200 = 1100, so a narrower bar cannot hold it whole. The
    // left one, starting at 500, must still be drawn.
    ASSERT_LT (bar.getWidth(), 1100);
    EXPECT_GT (countColours (bar.createComponentSnapshot (bar.getLocalBounds()).getClippedImage ({ 500, 12, 200, 14 })), 1);
}

TEST_F (MartenLayout, TabBarChoicesAndHelpReadWholeAtTheirSizes)
{
    SolvaneLookAndFeel lookAndFeel;
    lookAndFeel.setDefaultColors();
    // The sequencer page already exists, so changing the default is followed by
    // sendLookAndFeelChange to make its controls take up the new fonts and sizes before they are
    // measured.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    auto& q = sequencer();
    q.setSize (1200, 700);
    q.sendLookAndFeelChange();
    settle();
    auto& bar = q.getSequence (0).getTabBar();

    for (auto* combo : { &bar.getGateCombo(), &bar.getSwingCombo() })
    {
        SCOPED_TRACE (combo->getName());
        EXPECT_EQ (combo->getWidth(), 60);
        EXPECT_EQ (combo->getHeight(), 24);

        // A combo box draws its chosen text in a child label, so the font and the free width are
        // taken from there.
        juce::Label* label = nullptr;
        for (auto* child : combo->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;
        ASSERT_NE (label, nullptr);

        const auto room = label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth();
        EXPECT_GE (label->getFont().getHeight(), 11.0f) << "still readable";
        // Each choice is measured, not just the selected one, because any of them may end up in
        // the 60-pixel box.
        for (int i = 0; i < combo->getNumItems(); ++i)
            EXPECT_LE (label->getFont().getStringWidthFloat (combo->getItemText (i)), (float) room) << combo->getItemText (i);
    }

    // The help lines as the tab bar lays them out: whole, no ellipsis, inside their 200-pixel boxes.
    const juce::Font helpFont ("Myriad Pro", "Light", 14.0f);
    for (auto* text : { "SELECT/DRAG: Shift + Left Click", "INSERT: Ctrl/Command + Left Click", "DELETE: Right Click",
                        "LEGATO: Shift + Right Click", "TIE: Ctrl/Command + Right Click",
                        "VELOCITY: Alt/Option + Left Click", "RATCHET: Alt/Option + Right Click" })
    {
        juce::GlyphArrangement glyphs;
        // Fits the text on one line of 200 pixels, squeezing it to no less than 0.75 of its width.
        // Text that still did not fit would be cut and given an ellipsis.
        glyphs.addFittedText (helpFont, text, 900.0f, 26.0f, 200.0f, 14.0f, juce::Justification::centredLeft, 1, 0.75f);
        juce::String shown;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            if (! glyphs.getGlyph (i).isWhitespace())
                shown << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
        // Spaces are left out on both sides of the comparison, so only a missing letter or an
        // added ellipsis makes a difference.
        EXPECT_EQ (shown, juce::String (text).removeCharacters (" "));
        // The box ends at 900 + 200 = 1100; the half pixel allows for rounding.
        EXPECT_LE (glyphs.getBoundingBox (0, -1, true).getRight(), 1100.5f);
    }

    // The look and feel is a local object, so the default must stop pointing at it before it is
    // destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
