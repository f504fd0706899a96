/*
 * Renders the arrow to an image and reads the pixels back, so colour, shape and placement are
 * checked as drawn. One test takes each direction through its states and back to off; the other
 * two measure lit pixels to tell which end is the tip and whether the arrow is centred or absent.
 * Each arrow is sized before it is rendered, since the pixel positions checked follow from that
 * size.
 */
#include "MidiActivityArrow.h"
#include "ShellFixture.h"

using ferrocast::widgets::ArrowComponent;

namespace
{
/** The number of lit pixels in one row of a rendered arrow. */
int litWidth (const juce::Image& image, int y)
{
    // Judged by alpha, not colour: a black arrow counts as lit, while faintly covered edge pixels
    // do not.
    int n = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        n += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return n;
}

/** The first and last rows with any lit pixel. */
std::pair<int, int> litRows (const juce::Image& image)
{
    // Both stay -1 when no row is lit.
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (litWidth (image, y) > 0)
        {
            if (first < 0)
                first = y;
            last = y;
        }
    return { first, last };
}
} // namespace

TEST (ActivityArrow, ColourByDirectionAndState)
{
    struct Row
    {
        int direction;
        bool on;
        juce::Colour colour;
    };
    const Row rows[] = {
        { 0, false, juce::Colours::black },
        { 0, true, juce::Colours::greenyellow },
        { 1, false, juce::Colours::black },
        { 1, true, juce::Colours::orange },
        { 7, true, juce::Colours::orange }, // every other direction points down too
        { -1, true, juce::Colours::orange },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.direction) + (row.on ? " on" : " off"));
        ArrowComponent arrow (row.direction);
        EXPECT_EQ (arrow.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
        EXPECT_FALSE (arrow.isOn()); // fresh arrows are off

        if (row.on)
            arrow.setOn();
        EXPECT_EQ (arrow.isOn(), row.on);

        arrow.setSize (22, 22);
        const auto image = render (arrow);
        EXPECT_EQ (image.getPixelAt (11, 11), row.colour);
        EXPECT_EQ (image.getPixelAt (1, 11).getAlpha(), 0); // the 2-pixel margin stays clear

        // For rows never switched on this checks that a repeated off is harmless.
        arrow.setOff();
        EXPECT_EQ (render (arrow).getPixelAt (11, 11), juce::Colours::black);
    }
}

TEST (ActivityArrow, TipPointsUpForInputAndDownForOutput)
{
    for (auto [direction, tipAtTop] : { std::pair { 0, true }, { 1, false } })
    {
        SCOPED_TRACE (direction);
        ArrowComponent arrow (direction);
        arrow.setSize (40, 40);
        arrow.setOn();
        const auto image = render (arrow);

        const auto [top, bottom] = litRows (image);
        // Stops here if nothing was drawn, as -1 gives no rows to measure.
        ASSERT_GE (top, 0);
        // Measured one row in from each end. At 40 pixels the margins leave 40 - 2 * 2 = 36, the
        // width expected at the broad end.
        const int topWidth = litWidth (image, top + 1);
        const int bottomWidth = litWidth (image, bottom - 1);
        if (tipAtTop)
            EXPECT_LT (topWidth, bottomWidth);
        else
            EXPECT_GT (topWidth, bottomWidth);

        // Scaled to fit the margin-reduced area, proportions kept: as wide as the area.
        EXPECT_EQ (litWidth (image, tipAtTop ? bottom - 1 : top + 1), 36);
    }
}

TEST (ActivityArrow, AnyShapeCentresTheArrowAndTinyOnesDrawNothing)
{
    struct Row
    {
        int w, h;
        bool drawn;
    };
    // The margin takes 4 pixels from each dimension: a side of 4 leaves nothing to draw in, a side
    // of 5 leaves one pixel.
    const Row rows[] = { { 60, 20, true }, { 20, 60, true }, { 4, 30, false }, { 30, 4, false }, { 5, 5, true } };

    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.w) + " x " + juce::String (row.h));
        ArrowComponent arrow (0);
        arrow.setOn();
        arrow.setSize (row.w, row.h);
        const auto image = render (arrow);

        int lit = 0, minX = row.w, maxX = -1;
        for (int y = 0; y < row.h; ++y)
            for (int x = 0; x < row.w; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    ++lit;
                    minX = juce::jmin (minX, x);
                    maxX = juce::jmax (maxX, x);
                }

        EXPECT_EQ (lit > 0, row.drawn);
        // A centred span from a to w - 1 - a sums to w - 1, so 59 at width 60; one pixel of
        // rounding is allowed.
        if (row.drawn && row.w > 10)
            EXPECT_NEAR (minX + maxX, row.w - 1, 1); // horizontally centred
    }
}
