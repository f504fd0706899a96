/*
 * Checks the colour picker, the colour history and the offset grids by calling their methods and
 * mouse handlers directly and then reading their fields. Nothing is put on screen: the widgets get
 * a size by hand, because the click positions are worked out from that layout, and the events come
 * from mouseAt. Results are read from the widget's own state and from its onChange or onPick
 * callback. The grids write into an Offset and an angle that belong to the test, so these are
 * declared before the widgets that point to them.
 */
#include "EditorTestSupport.h"
#include "beluga/pages/lights/ColorHistory.h"
#include "beluga/pages/lights/ColorPickerHSV.h"
#include "beluga/pages/lights/OffsetGrid.h"
#include "beluga/pages/lights/OffsetGridAngle.h"

#include <gtest/gtest.h>

using namespace Solvane::Beluga;
using namespace belugatest;

namespace
{
struct PickerProbe
{
    // The size is set before onChange is attached, so told holds only what later input reports.
    // The callback captures this, so a probe has to stay where it was built.
    PickerProbe()
    {
        picker.setSize (200, 190);
        picker.onChange = [this] (Color c) { told.push_back (c); };
    }

    void type (const juce::String& text)
    {
        picker.hexEditor.setText (text, false);
        picker.parseHex();
    }

    ColorPickerHSV picker;
    std::vector<Color> told;
};
} // namespace

TEST (ColorPickerHSVTest, LayoutInThePatternWindow)
{
    PickerProbe p;
    EXPECT_EQ (p.picker.svArea, juce::Rectangle<int> (7, 0, 160, 160));
    EXPECT_EQ (p.picker.hueArea, juce::Rectangle<int> (175, 0, 18, 160));
    EXPECT_EQ (p.picker.hexEditor.getBounds(), juce::Rectangle<int> (42, 167, 90, 22));
    EXPECT_EQ (p.picker.swatchArea, juce::Rectangle<int> (140, 169, 18, 18));
}

TEST (ColorPickerHSVTest, HexTextIsReadAsSixBitChannels)
{
    struct Case
    {
        const char* typed;
        Color colour;
        const char* shown;
        bool told;
    };
    // Each pair of hex digits is a channel capped at 63, not scaled: 80 is 128 and becomes 63,
    // while 20 is 32 and stays. The text is then rewritten from the stored colour, in capitals.
    const Case cases[] = {
        { "FF8000", { 63, 63, 0 }, "3F3F00", true },
        { "3f0000", { 63, 0, 0 }, "3F0000", true },
        { "102030", { 16, 32, 48 }, "102030", true },
        { "12", { 63, 63, 63 }, "3F3F3F", false }, // short text returns to the current colour
    };

    for (const auto& c : cases)
    {
        PickerProbe p;
        p.type (c.typed);
        EXPECT_EQ (p.picker.colour(), c.colour) << c.typed;
        EXPECT_EQ (p.picker.hexEditor.getText(), c.shown) << c.typed;
        EXPECT_EQ (p.told.size(), c.told ? 1u : 0u) << c.typed;
        if (c.told)
            EXPECT_EQ (p.told.back(), c.colour);
    }
}

TEST (ColorPickerHSVTest, MouseOnSquareAndBar)
{
    struct Case
    {
        double hue;
        juce::Point<int> at;
        Color colour;
    };
    // The square starts at x = 7, y = 0. At y = 80 of 160 the value is 0.5, and 0.5 * 63 = 31.5 is
    // expected as 32, so the half rounds up.
    const Case cases[] = {
        { 0.0, { 166, 0 }, { 63, 0, 0 } },      // top-right corner of the square
        { 200.0, { 60, 159 }, { 0, 0, 0 } },    // bottom edge: black whatever the hue
        { 0.0, { 7, 80 }, { 32, 32, 32 } },     // value 0.5, saturation 0
    };
    for (const auto& c : cases)
    {
        PickerProbe p;
        p.picker.hue = c.hue;
        p.picker.mouseDown (mouseAt (p.picker, c.at));
        p.picker.mouseUp (mouseAt (p.picker, c.at));
        ASSERT_FALSE (p.told.empty());
        EXPECT_EQ (p.told.back(), c.colour) << c.at.toString();
    }

    // Hue 360 at the bottom of the bar is hue 0.
    PickerProbe bar;
    // A new picker is white, with saturation 0, and any hue would then give the same white; full
    // saturation makes the hue visible in colour().
    bar.picker.saturation = 1.0;
    bar.picker.mouseDown (mouseAt (bar.picker, { 180, 100 }));
    bar.picker.mouseDrag (mouseAt (bar.picker, { 180, 240 }, { 180, 100 }, true));
    EXPECT_DOUBLE_EQ (bar.picker.hue, 360.0);
    EXPECT_EQ (bar.picker.colour(), Color (63, 0, 0));

    // A drag from the square keeps to the square's edge until released.
    PickerProbe drag;
    drag.picker.mouseDown (mouseAt (drag.picker, { 50, 50 }));
    // x = 190 lies in the hue bar's columns (175 to 192), so the unchanged hue shows that the
    // press, not the current position, decides which area a drag edits.
    drag.picker.mouseDrag (mouseAt (drag.picker, { 190, 300 }, { 50, 50 }, true));
    EXPECT_DOUBLE_EQ (drag.picker.saturation, 1.0);
    EXPECT_DOUBLE_EQ (drag.picker.value, 0.0);
    EXPECT_DOUBLE_EQ (drag.picker.hue, 0.0);
    drag.picker.mouseUp (mouseAt (drag.picker, { 190, 300 }));
    const auto told = drag.told.size();
    drag.picker.mouseDown (mouseAt (drag.picker, { 195, 185 })); // off the square and the bar
    EXPECT_EQ (drag.told.size(), told);
}

TEST (ColorPickerHSVTest, EveryColourSurvivesTheRoundTrip)
{
    int wrong = 0;
    for (int r = 0; r < 64; ++r)
        for (int g = 0; g < 64; ++g)
            for (int b = 0; b < 64; ++b)
            {
                double h, s, v;
                ColorPickerHSV::toHsv ({ r, g, b }, h, s, v);
                if (ColorPickerHSV::fromHsv (h, s, v) != Color (r, g, b))
                    ++wrong;
            }
    EXPECT_EQ (wrong, 0);
}

TEST (ColorHistoryTest, AddMovesToFrontAndKeepsTwelve)
{
    ColorHistory history;
    for (int i = 1; i <= 3; ++i)
        history.add ({ i, 0, 0 });
    history.add ({ 1, 0, 0 }); // third: moved to the front, no duplicate
    EXPECT_EQ (history.colours, (std::vector<Color> { { 1, 0, 0 }, { 3, 0, 0 }, { 2, 0, 0 } }));

    // Ten new colours on top of three make 13, so the last one, { 2, 0, 0 }, falls off and { 3, 0,
    // 0 } becomes the last.
    for (int i = 10; i < 20; ++i)
        history.add ({ 0, i, 0 });
    EXPECT_EQ (history.colours.size(), 12u);
    EXPECT_EQ (history.colours.back(), Color (3, 0, 0)); // the oldest dropped
    history.add (Color());
    EXPECT_EQ (history.colours.front(), Color());

    history.setSize (30, 190);
    std::vector<Color> picked;
    history.onPick = [&picked] (Color c) { picked.push_back (c); };
    history.mouseDown (mouseAt (history, { 15, 5 * 30 + 4 }));
    ASSERT_EQ (picked.size(), 1u);
    EXPECT_EQ (picked[0], history.colours[5]);

    ColorHistory few;
    few.setSize (30, 190);
    few.add ({ 9, 9, 9 });
    // The copied callback still writes to the same picked vector, so a stray pick here would raise
    // its size to 2.
    few.onPick = history.onPick;
    few.mouseDown (mouseAt (few, { 15, 40 })); // below the last colour
    EXPECT_EQ (picked.size(), 1u);
}

TEST (OffsetGridTest, ClicksPickTheNearestValue)
{
    // A 148 px grid has an inner area of 132 x 132 from (8, 8).
    struct Case
    {
        bool absolute;
        juce::Point<float> at;
        int x, y; // relative shift, or the absolute cell
    };
    // Relative mode spreads -9 to 9 over 18 steps of 132 / 18 = 7.33 px, so the value changes 3.67
    // px from a centre, between the 3.6 and 3.7 tried here. Absolute mode cuts the area into ten
    // cells of 13.2 px and takes the cell the point is in: 132 / 13.2 = 10 at the right edge is
    // held at 9.
    const Case cases[] = {
        { false, { 74.0f, 74.0f }, 0, 0 },
        { false, { 8.0f, 8.0f }, -9, -9 },
        { false, { 2.0f, 146.0f }, -9, 9 },                                 // the border takes the nearest edge
        { false, { 74.0f + 3.7f, 74.0f }, 1, 0 },                           // just past half a step
        { false, { 74.0f + 3.6f, 74.0f }, 0, 0 },                           // just short of it
        { false, { 74.0f - 3.7f, 74.0f }, -1, 0 },
        { true, { 140.0f, 8.0f }, 9, 0 },                                   // the right edge is column 9, never 10
        { true, { 300.0f, 300.0f }, 9, 9 },
        { true, { 8.0f + 13.2f * 3.5f, 8.0f + 13.2f * 6.5f }, 3, 6 },
    };

    for (const auto& c : cases)
    {
        Offset offset;
        offset.abs = c.absolute;
        OffsetGrid grid (&offset);
        grid.setSize (148, 148);
        int changes = 0;
        grid.onChange = [&changes] { ++changes; };
        grid.apply (c.at);
        EXPECT_EQ (c.absolute ? offset.ax : offset.x, c.x) << c.at.toString();
        EXPECT_EQ (c.absolute ? offset.ay : offset.y, c.y) << c.at.toString();
        EXPECT_EQ (changes, 1);
        EXPECT_EQ (c.absolute ? offset.x : offset.ax, c.absolute ? 0 : 5); // the other mode's values stay
    }

    // A grid of 16 px or less divides by 1.
    Offset offset;
    OffsetGrid tiny (&offset);
    tiny.setSize (16, 16);
    // The inner size is 16 - 16 = 0. With 1 as the divisor, 7 gives (7 - 8) / 1 = -1, held at 0
    // and so -9; 10 gives 2, held at 1 and so 9.
    tiny.apply ({ 7.0f, 7.0f });
    EXPECT_EQ (offset.x, -9);
    tiny.apply ({ 10.0f, 10.0f });
    EXPECT_EQ (offset.x, 9);

    // No offset: only the background, and the mouse is ignored.
    OffsetGrid empty (nullptr);
    empty.setSize (50, 50);
    empty.apply ({ 1.0f, 1.0f });
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    empty.paint (g);
}

TEST (OffsetGridTest, GridWithAngleReadsOutAndEditsTheAngle)
{
    Offset offset { -3, 2, false, 5, 5 };
    int angle = 40;
    OffsetGridAngle view (&offset, &angle, false);
    view.setSize (150, 186);
    EXPECT_EQ (view.grid.getBounds(), juce::Rectangle<int> (1, 0, 148, 148));
    EXPECT_EQ (view.coordLabel.getBounds(), juce::Rectangle<int> (0, 148, 150, 16));
    EXPECT_EQ (view.angleLabel.getBounds(), juce::Rectangle<int> (0, 164, 40, 22));
    EXPECT_EQ (view.angleSlider.getBounds(), juce::Rectangle<int> (40, 164, 110, 22));
    EXPECT_EQ (view.coordLabel.getText(), "(-3, 2)");
    EXPECT_FALSE (view.angleSlider.isEnabled());
    EXPECT_NEAR (view.angleLabel.getAlpha(), 0.5f, 0.01);
    EXPECT_EQ (view.angleSlider.getValue(), 40.0);

    view.grid.mouseDown (mouseAt (view.grid, { 74, 74 }));
    EXPECT_EQ (view.coordLabel.getText(), "(0, 0)");

    OffsetGridAngle enabled (&offset, &angle, true);
    enabled.setSize (150, 186);
    // The slider ends at 150, so 200 is cut to that before it reaches angle.
    typeInto (enabled.angleSlider, "200");
    EXPECT_EQ (angle, 150);
    // The offset is changed here without the view knowing, so the label needs updateCoord() to
    // show the new mode.
    offset.abs = true;
    offset.ax = 4;
    offset.ay = 7;
    enabled.updateCoord();
    EXPECT_EQ (enabled.coordLabel.getText(), "(4, 7)");
}
