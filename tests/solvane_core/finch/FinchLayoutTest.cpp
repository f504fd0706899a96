/*
 * Checks where the two Finch panels put their sections and widgets when given exact sizes. Each
 * test sets a panel size through the fixture and reads back the bounds that the layout computed;
 * the last test reads child order, names, texts and ranges instead. Section heights are found by
 * pairing the layout's items with the panel type's static bands, so both lists have to stay in the
 * same order.
 */
#include "FinchFixture.h"

using namespace Solvane;

namespace
{
/** The laid-out heights of a panel's sections (its items that are not title rows), top to bottom. */
std::vector<int> sectionHeights (CompactSettingsPanel& panel, const std::vector<CompactPanelBand>& bands)
{
    std::vector<int> heights;
    const auto& items = panel.getLayout().items;

    // Item i is described by bands[i], so the band list must be at least as long as the item list.
    // Only group bands count, which leaves title rows out.
    for (int i = 0; i < items.size(); ++i)
        if (bands[(size_t) i].kind == CompactPanelBand::Kind::group)
            heights.push_back ((int) items.getReference (i).currentBounds.getHeight());

    return heights;
}
} // namespace

class FinchLayoutTest : public FinchFixture
{
};

TEST_F (FinchLayoutTest, TheSettingsPanelAt800By600)
{
    auto& p = panel();
    p.setPanelSize (800, 600);
    p.updateSize();

    EXPECT_EQ (p.getPanelContentWidth(), 780);
    EXPECT_EQ (p.getPanelContentHeight(), 2036);
    // The tempo section wraps at this width: the time division box returns to x 270, 64 pixels
    // below the on/off box, and the label takes the full section height of 136.
    EXPECT_EQ (p.getSlider (E::elem_arpSettings_arp_tempo_BPM)->getBounds(), juce::Rectangle<int> (610, 185, 80, 100));
    EXPECT_EQ (p.getCombo (E::elem_arpSettings_arp_tempo_on_off)->getBounds(), juce::Rectangle<int> (270, 223, 80, 24));
    EXPECT_EQ (p.getCombo (E::elem_arpSettings_arp_tempo_Sync_Mode)->getBounds(), juce::Rectangle<int> (430, 223, 100, 24));
    EXPECT_EQ (p.getCombo (E::elem_arpSettings_arp_tempo_time_div)->getBounds(), juce::Rectangle<int> (270, 287, 80, 24));
    EXPECT_EQ (p.findLabel ("arp_tempo")->getBounds(), juce::Rectangle<int> (10, 184, 180, 136));
    // 24 items are the 20 sections counted in the next test plus 4 title rows.
    EXPECT_EQ (p.getLayout().items.size(), 24);
}

TEST_F (FinchLayoutTest, SettingsSectionsFollowThePanelWidth)
{
    struct Case
    {
        int width;
        std::vector<int> heights; // noteplay, midiconf, cvconf, arp_tempo, arp_play, pb_range, joystick_x, joystick_y, a knob
    };

    // Narrowing does not simply add height: the joystick sections drop from 212 at width 600 to
    // 136 at 520, then rise to 246 at 420. From 420 down to 300 nothing changes.
    const Case cases[] = {
        { 1400, { 26, 26, 26, 102, 26, 26, 102, 102, 102 } },
        { 800, { 26, 26, 26, 136, 60, 26, 102, 102, 102 } },
        { 600, { 26, 26, 26, 136, 94, 26, 212, 212, 212 } },
        { 520, { 26, 26, 26, 170, 128, 26, 136, 136, 212 } },
        { 420, { 60, 60, 26, 204, 162, 26, 246, 246, 322 } },
        { 300, { 60, 60, 26, 204, 162, 26, 246, 246, 322 } },
    };

    for (const auto& c : cases)
    {
        panel().setPanelSize (c.width, 600);
        auto heights = sectionHeights (panel(), FinchDevSetV010000Types::FinchDevSetV010000Panel::bands());
        // Stops here on a wrong count, because the next lines read index 8 and onwards. The 20
        // sections are the first eight plus twelve knobs, which must share one height.
        ASSERT_EQ (heights.size(), 20u);
        EXPECT_TRUE (std::all_of (heights.begin() + 9, heights.end(), [&] (int h) { return h == heights[8]; }));
        heights.resize (9);
        EXPECT_EQ (heights, c.heights) << c.width;
    }
}

TEST_F (FinchLayoutTest, FavouritesSectionsFollowThePanelWidth)
{
    struct Case
    {
        int width;
        std::vector<int> heights; // Select Fav, Note, Control Change, Program Change, Mode
    };

    // The pad sections fit 68n - 8 for boxes and 220n - 8 for sliders, with n rows: two rows give
    // 128 and 432, eight rows give 536 and 1752.
    const Case cases[] = {
        { 1020, { 26, 128, 432, 432, 196 } },
        { 820, { 26, 196, 652, 652, 264 } },
        { 620, { 26, 264, 872, 872, 536 } },
        { 420, { 26, 536, 1752, 1752, 536 } },
    };

    for (const auto& c : cases)
    {
        favPanel().setPanelSize (c.width, 600);
        EXPECT_EQ (sectionHeights (favPanel(), FinchDevFavV010000Types::FinchDevFavV010000Panel::bands()), c.heights) << c.width;
        EXPECT_EQ (favPanel().getLayout().items.size(), 6);

        // No section's widgets reach into the next one.
        const auto& items = favPanel().getLayout().items;
        for (int pad = 0; pad < 16; ++pad)
            EXPECT_LE (favPanel().getSlider (F::ELEM_PAD1_CC + pad)->getBottom(), (int) items.getReference (3).currentBounds.getBottom());
    }
}

TEST_F (FinchLayoutTest, PanelsHoldTheirWidgetsInOrder)
{
    // The totals match a control and a label for each parameter plus one component for each layout
    // item: 57 x 2 + 24 = 138, and 65 x 2 + 6 = 136.
    EXPECT_EQ (panel().getNumChildComponents(), 138);
    EXPECT_EQ (favPanel().getNumChildComponents(), 136);
    EXPECT_EQ (favPanel().getChildComponent (0)->getName(), "fav");
    EXPECT_EQ (favPanel().getChildComponent (135)->getName(), "fav_pmode_pad16_mode");
    EXPECT_EQ (panel().getChildComponent (0)->getName(), "generalSettings");
    EXPECT_EQ (panel().getChildComponent (137)->getName(), "knobs_knob12_knob12_cc_high");

    // Sixteen pads are shown as two banks of eight, so pad 9 reads PAD1-B.
    EXPECT_EQ (favPanel().findLabel ("fav_Note_pad9_noteLabel")->getText(), "PAD1-B");
    EXPECT_EQ (favPanel().findLabel ("fav_pmode_pad8_modeLabel")->getText(), "PAD8-A");
    EXPECT_EQ (favPanel().getCombo (F::ELEM_PAD1_MODE)->getItemText (1), " Toggle");
    EXPECT_EQ (favPanel().getCombo (F::ELEM_PAD1_NOTE)->getNumItems(), 128);
    EXPECT_EQ (panel().getCombo (E::elem_generalSettings_noteplay_Transpose)->getNumItems(), 25);
    EXPECT_EQ (panel().getSlider (E::elem_arpSettings_arp_tempo_BPM)->getMinimum(), 20.0);
    EXPECT_EQ (panel().getSlider (E::elem_arpSettings_arp_tempo_BPM)->getMaximum(), 300.0);
}
