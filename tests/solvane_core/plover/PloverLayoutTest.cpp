/*
 * Pins the pixel geometry of the Plover panels: how tall a wrapped row gets, where bands and
 * widgets land, and which colours the bands take. The panel tests build a panel on one shared
 * listener, call layOut, then read back the root FlexBox, whose items are the bands from top to
 * bottom. Content is 20 pixels narrower than the panel and the controls wrap at 180 less than
 * that, so a panel of 1000 wraps at 800. The expected heights follow from that width.
 */
#include "plover/PloverControllerV010000Panel.h"
#include "plover/PloverDeviceSettingsV010000Panel.h"
#include "plover/PloverTrackloomV010000Panel.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Margins run top, right, bottom, left, so by default an item takes 118 + 102 = 220 pixels across
// and its own height plus 8 down.
juce::FlexBox boxOf (std::initializer_list<float> heights, float width = 102.0f, juce::FlexItem::Margin margin = { 4.0f, 0.0f, 4.0f, 118.0f })
{
    juce::FlexBox box;
    for (auto h : heights)
        box.items.add (juce::FlexItem().withWidth (width).withHeight (h).withMargin (margin));
    return box;
}

/** The heights of the root bands of the last layout. */
std::vector<int> bandHeights (const PloverPanel& panel)
{
    std::vector<int> heights;
    // A flex layout fills in currentBounds, so this has to come after layOut; the cast drops any
    // fraction.
    for (const auto& item : panel.getLayout().items)
        heights.push_back ((int) item.currentBounds.getHeight());
    return heights;
}

void layOut (PloverPanel& panel, int width)
{
    // The width must be set before updateSize, which derives the content size from it. The height
    // stays at 300 even where the expected content is far taller, such as 1164.
    panel.setSize (width, 300);
    panel.updateSize();
}

/** Every widget of every band lies inside that band, its attached caption too. */
void expectWidgetsInsideTheirBands (PloverPanel& panel)
{
    const auto& bands = panel.getLayout().items;
    for (int b = 0; b < bands.size(); ++b)
    {
        // Flex bounds are floats while component bounds are whole pixels, so the band is rounded
        // before the two are compared.
        const auto band = bands.getReference (b).currentBounds.toNearestInt();
        // An attached caption is looked up among the panel's children through its attachment,
        // since it is a separate component beside its control.
        for (auto* control : panel.getBandControls (b))
        {
            EXPECT_TRUE (band.contains (control->getBounds())) << control->getName() << " leaves band " << b << " " << band.toString() << " / " << control->getBounds().toString();
            for (auto* child : panel.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    if (label->getAttachedComponent() == control)
                        EXPECT_TRUE (band.contains (label->getBounds())) << label->getName() << " leaves band " << b;
        }
    }
}

// Static, so it outlives the panels that the tests build on it.
PloverPanelListener quiet;
} // namespace

TEST (PloverRowHeight, TheTallestItemOfEachLineSummed)
{
    juce::FlexBox empty;
    EXPECT_EQ (PloverPanel::getRowHeight (empty, 500.0f), 0.0f);

    // An item joins the current line while the summed widths still fit, a line is as tall as its
    // tallest item with margins, and the lines add up. Heights 20, 62, 20, 62 at 800 put three
    // items (660 pixels) on the first line and the fourth on a second: 70 + 70 = 140.
    const struct
    {
        std::vector<float> heights;
        float width;
        float expected;
    } cases[] = {
        { { 20, 20, 20 }, 800.0f, 28.0f },       // three fit a line of 800
        { { 20, 28 }, 800.0f, 36.0f },           // the button is the tallest
        { { 20, 62, 20, 62 }, 800.0f, 140.0f },  // a track's second line: the Beta slider wraps
        { { 20, 62, 20, 62 }, 1000.0f, 70.0f },  // four fit
        { { 20, 20, 20 }, 500.0f, 56.0f },       // two per line
        { { 20, 20 }, 440.0f, 28.0f },           // exactly filling the width stays one line
        { { 20, 28 }, 220.0f, 64.0f },           // one per line
        { { 28, 28 }, 219.0f, 72.0f },           // the first item always starts the first line
        { { 20.7f }, 500.0f, 28.0f },            // truncated after the margins
    };

    for (const auto& c : cases)
    {
        juce::FlexBox box;
        for (auto h : c.heights)
            box.items.add (juce::FlexItem().withWidth (102.0f).withHeight (h).withMargin ({ 4.0f, 0.0f, 4.0f, 118.0f }));
        EXPECT_EQ (PloverPanel::getRowHeight (box, c.width), c.expected) << c.heights.size() << " items at " << c.width;
    }

    // The controller's buttons: five of 142 to a line of 800.
    auto buttons = boxOf ({ 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28 }, 102.0f, { 4.0f, 20.0f, 4.0f, 20.0f });
    // Five buttons use 710 of the 800 pixels, so sixteen need four lines of 28 + 8 = 36.
    EXPECT_EQ (PloverPanel::getRowHeight (buttons, 800.0f), 144.0f);
    EXPECT_EQ (buttons.items.size(), 16); // measuring changes nothing
}

TEST (PloverTrackloomLayout, ContentSizeByWidth)
{
    PloverTrackloomV010000Panel panel (quiet);

    // Before the first layout nothing is known and nothing changes.
    panel.updateSize();
    EXPECT_EQ (panel.getPanelContentWidth(), 0);
    EXPECT_EQ (panel.getPanelContentHeight(), 0);

    // A track row holds three controls of height 20, then a group of 20, 62, 20, 62. At 1000
    // (wrapping at 800) that gives 28 + 140 = 168; at 1200 all four of the group fit, 28 + 70 =
    // 98; at 700 two go to a line, 56 + 140 = 196; at 400 one does, 84 + 196 = 280.
    const struct
    {
        int width, contentWidth, contentHeight, trackRow;
    } cases[] = {
        { 1000, 980, 1164, 168 },
        { 700, 680, 1304, 196 },
        { 1200, 1180, 884, 98 },
        { 400, 380, 1780, 280 },
    };

    for (const auto& c : cases)
    {
        layOut (panel, c.width);
        EXPECT_EQ (panel.getPanelContentWidth(), c.contentWidth) << c.width;
        EXPECT_EQ (panel.getPanelContentHeight(), c.contentHeight) << c.width;
        // Stops the test here on a wrong count, because the next lines index the heights up to 19
        // unchecked.
        ASSERT_EQ (panel.getLayout().items.size(), 20);
        EXPECT_EQ (bandHeights (panel)[16], c.trackRow) << c.width;
        EXPECT_EQ (bandHeights (panel)[19], c.trackRow) << c.width;
        if (c.width - 20 - 180 >= 220) // narrower, the controls keep their 220 pixels and stand out
            expectWidgetsInsideTheirBands (panel);
    }

    layOut (panel, 1000);
    const std::vector<int> at1000 { 28, 36, 28, 36, 28, 36, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 168, 168, 168, 168 };
    EXPECT_EQ (bandHeights (panel), at1000);
}

// A slider that is not visible still gets its full 102 by 62 bounds and its room in the line. The
// combo box beside it is centred on it, so the slider starts (62 - 20) / 2 = 21 pixels higher.
TEST (PloverTrackloomLayout, HiddenValueSlidersKeepTheirPlace)
{
    PloverTrackloomV010000Panel panel (quiet);
    layOut (panel, 1000);

    auto* alpha = panel.getSlider ("Track3_MidiCtrlAlpha_Slider");
    auto* beta = panel.getSlider ("Track3_MidiCtrlBeta_Slider");
    ASSERT_NE (alpha, nullptr);
    EXPECT_FALSE (alpha->isVisible());
    // Line two of a track at 800: alpha combo, its slider, beta combo; the beta slider wraps below.
    EXPECT_EQ (alpha->getY(), panel.getCombo ("Track3_MidiCtrlAlpha_ComboBox")->getY() - 21);
    EXPECT_GT (beta->getY(), alpha->getBottom());
    EXPECT_EQ (alpha->getWidth(), 102);
    EXPECT_EQ (alpha->getHeight(), 62);
}

TEST (PloverControllerLayout, BandsAt1000And300Pixels)
{
    // Declared before the panel, whose callback holds a reference to it.
    juce::Array<int> opened;
    PloverControllerV010000Panel panel (quiet, [&opened] (int control) { opened.add (control); });

    panel.updateSize();
    EXPECT_EQ (panel.getPanelContentWidth(), 0);
    EXPECT_EQ (panel.getPanelContentHeight(), 0);

    layOut (panel, 1000);
    // The 144 is sixteen buttons in four lines of 36; the 770 is 32 encoders, five to a line, in
    // seven lines of 102 + 8.
    const std::vector<int> at1000 { 28, 36, 28, 36, 28, 36, 28, 28, 28, 36, 28, 144, 28, 770 };
    EXPECT_EQ (bandHeights (panel), at1000);
    EXPECT_EQ (panel.getPanelContentWidth(), 980);
    EXPECT_EQ (panel.getPanelContentHeight(), 20 + 28 * 7 + 36 * 4 + 28 + 144 + 770);
    expectWidgetsInsideTheirBands (panel);
    EXPECT_EQ (panel.getEncoderButton (0).getWidth(), 102);
    EXPECT_EQ (panel.getEncoderButton (0).getHeight(), 102);

    layOut (panel, 300);
    // 300 - 20 - 180 leaves 100 pixels, less than one item, so items stack singly: 28 + 36 = 64 in
    // bands 3 and 5, 36 + 36 = 72 in band 9.
    const auto narrow = bandHeights (panel);
    EXPECT_EQ (narrow[3], 64);
    EXPECT_EQ (narrow[5], 64);
    EXPECT_EQ (narrow[9], 72);

    layOut (panel, 12);
    // 12 - 20 would be negative; the content width stops at zero.
    EXPECT_EQ (panel.getPanelContentWidth(), 0);

    // Buttons and encoders open their controls: 0 to 15, then 16 to 47.
    panel.getControllerButton (0).triggerClick();
    panel.getEncoderButton (0).triggerClick();
    panel.getEncoderButton (31).triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the callbacks have
    // filled the array.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (opened, juce::Array<int> ({ 0, 16, 47 }));
}

TEST (PloverDeviceSettingsLayout, BandsAt1000And300Pixels)
{
    PloverDeviceSettingsV010000Panel panel (quiet);
    layOut (panel, 1000);
    const std::vector<int> at1000 { 28, 28, 28, 28, 28, 28, 28, 70, 28, 36 };
    EXPECT_EQ (bandHeights (panel), at1000);
    EXPECT_EQ (panel.getPanelContentWidth(), 980);
    EXPECT_EQ (panel.getPanelContentHeight(), 20 + 28 * 8 + 70 + 36);
    expectWidgetsInsideTheirBands (panel);

    layOut (panel, 300);
    EXPECT_EQ (bandHeights (panel)[3], 56); // source and destination on a line each
}

TEST (PloverPanels, BandsPaintDarkAndLightInTurn)
{
    PloverTrackloomV010000Panel panel (quiet);

    // Before any layout only the background shows.
    panel.setBounds (0, 0, 0, 0);
    {
        // The image starts out transparent, so an alpha of 0 afterwards means paint left that
        // corner alone.
        juce::Image image (juce::Image::ARGB, 200, 100, true);
        juce::Graphics g (image);
        panel.paint (g);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }

    layOut (panel, 1000);
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto& bands = panel.getLayout().items;
    const auto inside = [&] (int band)
    {
        const auto r = bands.getReference (band).currentBounds;
        // Two pixels down is still in the 4-pixel margin above the widgets, so the sample hits the
        // band's own colour.
        return image.getPixelAt ((int) r.getX() + 190, (int) r.getY() + 2);
    };

    EXPECT_EQ (inside (0), juce::Colour (0xFF505050));
    EXPECT_EQ (inside (1), juce::Colour (0xFF716E6E));
    EXPECT_EQ (inside (8), juce::Colour (0xFF505050)); // the "Clock Out" row
    EXPECT_EQ (inside (9), juce::Colour (0xFF716E6E)); // the "SCALE SETTINGS" title
    // At x = 3 the sample lies left of the bands, where the panel's background shows.
    EXPECT_EQ (image.getPixelAt (3, image.getHeight() / 2), juce::Colour (0xFF605E5F));
}
