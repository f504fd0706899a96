/*
 * Checks how the compact models' panels lay themselves out: the content size for a given width,
 * the wrapping of a row's widgets, the positions of bands and sections, and what the Dunlin's
 * panel paints. The layout tests size a panel with setSize() and then compare getLayout() and the
 * widgets' bounds with worked pixel values. Those values share one scheme: frames start at 10, 14
 * and are 20 narrower than the panel, a row's label takes 180, and widgets wrap within the panel's
 * width less 200. A changed margin or gap therefore moves expectations in several tests at once.
 */
#include "CompactFixture.h"
#include "dunlin/DunlinDeviceImpV010000.h"

using namespace Solvane;

namespace
{
/** A page of each compact model, on an environment that records nothing of interest here. */
struct Pages
{
    // Declared first because the three pages take its address: members are built in this order and
    // destroyed in reverse, so it outlives them.
    FakeAppEnvironment environment;
    DunlinDeviceSettingsV010000 dunlin { &environment, nullptr };
    PetrelDeviceSettingsV010000 petrel { &environment, nullptr };
    GannetDeviceSettingsV010000 gannet { &environment, nullptr };

    // A name other than Dunlin or Petrel selects the Gannet, so a further model needs its own
    // branch here.
    CompactSettingsPanel& panelOf (const juce::String& model)
    {
        if (model == "Dunlin")
            return dunlin.getCompactPanel();

        return model == "Petrel" ? petrel.getCompactPanel() : gannet.getCompactPanel();
    }
};

// Builds equal widgets for a row. The margin runs top, right, bottom, left, so an item takes left
// + width across and height + 2 down: 100 wide with 120 on the left needs 220.
juce::Array<juce::FlexItem> items (int count, float width, float height, float left)
{
    juce::Array<juce::FlexItem> result;
    for (int i = 0; i < count; ++i)
        result.add (juce::FlexItem().withWidth (width).withHeight (height).withMargin ({ 1.0f, 0.0f, 1.0f, left }));
    return result;
}
} // namespace

TEST (CompactLayout, ContentSizesFollowThePanelWidth)
{
    struct Case
    {
        const char* model;
        int width;
        int contentWidth, contentHeight;
    };

    // The content width is the panel's less 20 and stops at 0, as the Petrel at 10 shows. From 800
    // to 1000 the Dunlin's three knob rows go from two lines to one, each saving 70, so 1220
    // becomes 1010. Below 420 the expected heights stop growing while the width still shrinks.
    const Case cases[] = {
        // The Dunlin's five sections: 20 + each section's heading (24) and rows (at least 62, plus 8), plus 8.
        { "Dunlin", 800, 780, 1220 },
        { "Dunlin", 1000, 980, 1010 },
        { "Dunlin", 420, 400, 1672 },
        { "Dunlin", 200, 180, 1672 },
        { "Petrel", 800, 780, 730 },
        { "Petrel", 1000, 980, 540 },
        { "Petrel", 420, 400, 1110 },
        { "Petrel", 300, 280, 1110 },
        { "Petrel", 10, 0, 1110 },
        { "Gannet", 800, 780, 954 },
        { "Gannet", 1000, 980, 706 },
        { "Gannet", 420, 400, 1826 },
        { "Gannet", 421, 401, 1826 },
        { "Gannet", 600, 580, 1142 }, // A = 400: the encoders and faders wrap after four
    };

    CapturingLogger quiet;
    Pages pages;

    for (const auto& c : cases)
    {
        auto& panel = pages.panelOf (c.model);
        // The size must be set before updateSize(), which takes the content size from the last
        // layout. A panel is reused from case to case, so a size kept from an earlier width would
        // show.
        panel.setSize (c.width, 300);
        panel.updateSize();
        EXPECT_EQ (panel.getPanelContentWidth(), c.contentWidth) << c.model << " at " << c.width;
        EXPECT_EQ (panel.getPanelContentHeight(), c.contentHeight) << c.model << " at " << c.width;
    }
}

TEST (CompactLayout, RowsWrapWhereTheAvailableWidthEnds)
{
    struct Case
    {
        const char* label;
        juce::Array<juce::FlexItem> row;
        double available;
        float height;
    };

    // A line is as high as its items with their margins, and further lines are 8 apart. Sixteen
    // sliders at 220 take 50 each, so four fit a line: 4 * 182 + 3 * 8 = 752. The 62 minimum of
    // the Dunlin's rows is not applied here, since one line of combo boxes gives 26.
    const Case cases[] = {
        { "three combo boxes filling the width exactly share a line", items (3, 100, 24, 120), 660, 26 },
        { "one pixel less wraps the third", items (3, 100, 24, 120), 659, 60 },
        { "sixteen step sliders at 220", items (16, 20, 180, 30), 220, 752 },
        { "sixteen step sliders at 800", items (16, 20, 180, 30), 800, 182 },
        { "eight knobs of 60 at 600", items (8, 60, 60, 30), 600, 132 },
        { "no items", {}, 600, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CompactSettingsPanel::computeRowHeight (c.row, c.available), c.height) << c.label;
}

TEST (CompactLayout, PetrelBandsStackFromTheTopWithTheirWidgetsInRows)
{
    CapturingLogger quiet;
    Pages pages;

    auto& panel = pages.petrel.getPanel();
    panel.setSize (800, 600);

    // Bands are 8 apart: the first ends at 14 + 24 = 38, so the second starts at 46. Its 372 is
    // two slider lines of 182 and one gap of 8.
    const auto& bands = panel.getLayout().items;
    ASSERT_EQ (bands.size(), 8);
    EXPECT_EQ (bands[0].currentBounds, juce::Rectangle<float> (10, 14, 780, 24));
    EXPECT_EQ (bands[1].currentBounds, juce::Rectangle<float> (10, 46, 780, 372));

    EXPECT_EQ (panel.findLabel ("steps_row")->getBounds(), juce::Rectangle<int> (10, 50, 180, 372));
    // The widget area starts at 190, after the label, and the slider's left margin of 30 brings it
    // to 220. Twelve cells of 50 fill the 600 available.
    EXPECT_EQ (panel.getSlider (1)->getBounds(), juce::Rectangle<int> (220, 51, 20, 180));
    // The lines themselves are packed without the gap: 51 + 182 = 233. The 8 counted in the row's
    // height is left over as spare room.
    EXPECT_EQ (panel.getSlider (13)->getBounds(), juce::Rectangle<int> (220, 233, 20, 180)) << "the thirteenth opens the second line";

    // Output bars and the keyboard take the available width less ten.
    EXPECT_EQ (panel.getSlider (17)->getWidth(), 590);
    EXPECT_EQ (panel.getKeyboard()->getBounds().getHeight(), 120);
    // The bar's own label exists in the panel but is given no area.
    EXPECT_TRUE (panel.findLabel ("keyBoard_panel_vout_qa_QA_outLabel")->getBounds().isEmpty());
}

TEST (CompactLayout, TheDunlinShowsFiveSectionsEachHoldingItsRows)
{
    CapturingLogger quiet;
    Pages pages;
    auto& dunlin = pages.dunlin.getPanel();
    dunlin.setSize (800, 600);

    using E = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    // The sections as the page names them, top to bottom, with the rows each holds.
    struct Section
    {
        const char* heading; // the heading label's component name
        const char* text;
        std::vector<const char*> rows;
        float height; // at 800 wide: the heading, then each row (132 for a knob row, else at least 62) and its margins
    };

    const Section sections[] = {
        { "seqSteps", "Sequencer steps", { "CHA_row", "CHB_row", "CHC_row" }, 24 + 3 * (132 + 8) },
        { "keyBoard_panel", "Output monitor", { "keybed", "CHA_out", "CHB_out", "CHC_out" }, 24 + (122 + 8) + 3 * (62 + 8) },
        { "rowCSettings", "Row C configuration", { "rowc_settings_mode", "rowc_settings_cc_num" }, 24 + 2 * (62 + 8) },
        { "midiSettings", "MIDI Settings", { "midiSettings" }, 24 + 62 + 8 },
        { "otherSettings", "Other Settings", { "otherSettings" }, 24 + 62 + 8 },
    };

    const auto& items = dunlin.getLayout().items;
    // Stops the test on a mismatch, because the loop below indexes sections by the number of laid
    // out items.
    ASSERT_EQ (items.size(), (int) std::size (sections));

    // Labels found by name: the MIDI and other settings name their heading and their row alike.
    const auto labelsNamed = [&dunlin] (const char* name)
    {
        // Kept in the panel's label order, where a heading comes before its row. Callers take
        // front() for the heading and back() for the row; with a name used once both are the same
        // label.
        std::vector<juce::Label*> found;
        for (auto* label : dunlin.getLabels())
            if (label->getName() == name)
                found.push_back (label);
        return found;
    };

    // With heights of 444, 364, 164, 94 and 94, the sections start at 14, 466, 838, 1010 and 1112.
    // The last ends at 1206, so the panel's height of 600 does not limit the layout.
    float top = 14.0f;
    for (int i = 0; i < items.size(); ++i)
    {
        const auto& section = sections[i];
        SCOPED_TRACE (section.text);
        const auto bounds = items[i].currentBounds;
        EXPECT_EQ (bounds, juce::Rectangle<float> (10, top, 780, section.height));
        top += section.height + 8;

        const auto heading = labelsNamed (section.heading).front();
        EXPECT_EQ (heading->getText(), section.text);
        EXPECT_EQ (heading->getBounds(), juce::Rectangle<int> (10, (int) bounds.getY(), 780, 24));

        // A row has a margin of 4 above and 4 below, so the first section's rows start at 42, 182
        // and 322.
        float rowTop = bounds.getY() + 24 + 4;
        for (auto* row : section.rows)
        {
            const auto rowLabel = labelsNamed (row).back();
            EXPECT_EQ (rowLabel->getX(), 10) << row;
            EXPECT_EQ ((float) rowLabel->getY(), rowTop) << row;
            EXPECT_EQ (rowLabel->getWidth(), 180) << row;
            EXPECT_GE (rowLabel->getHeight(), 62) << row;
            rowTop += (float) rowLabel->getHeight() + 8;
        }
        // After the last row, rowTop includes the upper margin of a row that does not follow, so 4
        // comes off: 462 - 4 = 458 in the first section.
        EXPECT_EQ (rowTop - 4, bounds.getBottom()) << "the rows fill the section";
    }

    // Widgets sit in their section's rows: the knobs six to a line, the first at the row's left, the two
    // lines (62 each) centred in the row's 132.
    EXPECT_EQ (dunlin.getSlider (E::elemRowAStep1)->getBounds(), juce::Rectangle<int> (220, 47, 60, 60));
    // The row starts at 42 and two lines of 62 leave 8 of its 132, so 4 lie above them. With the
    // item's margin of 1 the first line's knobs are at 47, and the second line's at 47 + 62 = 109.
    EXPECT_EQ (dunlin.getSlider (E::elemRowAStep1 + 6)->getBounds(), juce::Rectangle<int> (220, 109, 60, 60))
        << "the seventh knob opens the second line";
    EXPECT_EQ (dunlin.getCombo (E::elemScale)->getBounds().getWidth(), 100);
    for (int element : { (int) E::elemVoltageOutA, (int) E::elemCcNumber })
        EXPECT_TRUE (items[element == E::elemVoltageOutA ? 1 : 2].currentBounds.toNearestInt().contains (dunlin.getSlider (element)->getBounds()))
            << element;

    // A narrower panel keeps the five sections and wraps the rows inside them.
    dunlin.setSize (420, 600);
    ASSERT_EQ (dunlin.getLayout().items.size(), 5);
    // At 420 wide, 220 is available and two knob cells of 90 fit a line. Four lines of 62 with
    // three gaps of 8 make 272.
    EXPECT_EQ (dunlin.getLayout().items[0].currentBounds.getHeight(), 24 + 3 * (272 + 8));
    // 94 is three lines of 26 and two gaps of 8, which is past the 62 minimum.
    EXPECT_EQ (dunlin.getLayout().items[3].currentBounds.getHeight(), 24 + 94 + 8);
}

TEST (CompactLayout, TheDunlinsSectionsAlternateTheirColours)
{
    CapturingLogger quiet;
    Pages pages;
    auto& dunlin = pages.dunlin.getPanel();
    // High enough for the image to hold the last section, which ends at 1206.
    dunlin.setSize (800, 1300);

    juce::Image image (juce::Image::ARGB, 800, 1300, true);
    {
        juce::Graphics g (image);
        // Calling paint() directly draws the panel but not its child components, so no widget can
        // cover a sampled pixel.
        dunlin.paint (g);
    }

    using E = DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;
    const juce::Colour dark (0xFF505050), light (0xFF716E6E);

    // Right of every widget, inside the band that holds it: first, third and fifth sections dark.
    struct Row
    {
        juce::Component* widget;
        juce::Colour colour;
    };
    const Row rows[] = {
        { dunlin.getSlider (E::elemRowAStep1), dark },       // Sequencer steps
        { dunlin.getSlider (E::elemRowCStep1 + 7), dark },
        { dunlin.getKeyboard(), light },                      // Output monitor
        { dunlin.getSlider (E::elemVoltageOutC), light },
        { dunlin.getCombo (E::elemRowCMode), dark },          // Row C configuration
        { dunlin.getSlider (E::elemCcNumber), dark },
        { dunlin.getCombo (E::elemMidiChannelSource), light }, // MIDI Settings
        { dunlin.getCombo (E::elemScale), dark },             // Other Settings
    };

    // The bands run from 10 to 790 across, so 786 lies just inside their right edge. The widget
    // supplies only the height to sample at.
    for (const auto& row : rows)
        EXPECT_EQ (image.getPixelAt (786, row.widget->getBounds().getCentreY()), row.colour) << row.widget->getName();

    // Above the first frame the panel's own colour shows.
    EXPECT_EQ (image.getPixelAt (400, 5), juce::Colour (0xFF605E5F));
}

TEST (CompactLayout, BeforeAnyLayoutTheContentSizeStaysAsBuilt)
{
    CapturingLogger quiet;
    Pages pages;
    // Built here rather than taken from the page, and given no size, so that updateSize() finds no
    // layout to measure.
    PetrelDevSetV010000Types::PetrelDevSetV010000Panel panel (pages.petrel);

    panel.updateSize();
    EXPECT_EQ (panel.getPanelContentWidth(), 200);
    EXPECT_EQ (panel.getPanelContentHeight(), 200);
}

TEST (CompactLayout, TheDunlinMarksTheRunningStepOverItsKnobs)
{
    CapturingLogger quiet;
    FakeAppEnvironment environment;
    DunlinDeviceSettingsV010000 page (&environment, nullptr);

    // Pixels of the marker's white along the row it is drawn on.
    const auto markerPixels = [] (DunlinDevSetV010000Types::DunlinDevSetV010000Panel& panel, int step)
    {
        panel.currentStep = step;
        // A 60 pixel strip is enough: y = 35 lies beside the first section's heading, which spans
        // 14 to 38, above the knobs at 47.
        juce::Image image (juce::Image::ARGB, 800, 60, true);
        juce::Graphics g (image);
        panel.paint (g);

        std::vector<int> columns;
        // The panel's greys stay below 0.45 in brightness, so 0.8 picks out the marker alone.
        // Scanning from left to right makes front() and back() its edges.
        for (int x = 0; x < 800; ++x)
            if (image.getPixelAt (x, 35).getBrightness() > 0.8f)
                columns.push_back (x);
        return columns;
    };

    // Before any layout there is no band to mark.
    DunlinDevSetV010000Types::DunlinDevSetV010000Panel bare (page);
    EXPECT_TRUE (markerPixels (bare, 2).empty());

    auto& panel = page.getPanel();
    panel.setSize (800, 600);
    // A step of -1 means that none is running, so a laid out panel draws no marker either.
    EXPECT_TRUE (markerPixels (panel, -1).empty());

    const auto first = markerPixels (panel, 0);
    ASSERT_FALSE (first.empty());
    EXPECT_NEAR (first.front(), 200, 2);
    EXPECT_NEAR (first.back(), 269, 2);

    const auto fourth = markerPixels (panel, 3);
    ASSERT_FALSE (fourth.empty());
    // The marker moves by one knob cell a step: 200 + 3 * 90 = 470. It is 70 wide and begins 20
    // before its knob.
    EXPECT_NEAR (fourth.front(), 470, 2);
    EXPECT_NEAR (fourth.back(), 539, 2);
}
