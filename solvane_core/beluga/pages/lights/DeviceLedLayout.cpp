/*
 * Computes where the controller's 80 lights lie in a picture, which frame position each one shows
 * and how a keyboard cursor moves between them. layoutDeviceLeds fills an array of rectangles
 * owned by the caller, and ledBeside and ledCursorKey work on that same array. Its index order is
 * the one positionForLed decodes, so the two must change together.
 */
#include "DeviceLedLayout.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Solvane::Beluga
{
namespace DeviceLedLayout
{
    int positionForLed (int led)
    {
        // The top row: LEDs 0 to 7 show positions 1 to 8.
        if (led <= 7)
            return led + 1;

        // After the top row the LEDs come in groups of nine, eight pads and then a side button in
        // column 9. LED 8 gives 11, LED 15 gives 18, LED 16 gives 19 and LED 79 gives 89.
        const int group = (led - 8) / 9, k = (led - 8) % 9;
        return 10 * (group + 1) + (k <= 7 ? k + 1 : 9);
    }

    juce::Rectangle<int> fitPicture (juce::Rectangle<int> bounds, int inset)
    {
        const int w = juce::jmax (bounds.getWidth() - 2 * inset, 0);
        const int h = juce::jmax (bounds.getHeight() - 2 * inset, 0);
        // The height that the full width would need. If there is less, the height decides instead:
        // 300 x 100 without inset needs 154, so the picture becomes 195 x 100, moved 52 px to the
        // right.
        const int a = (int) std::lround (w / 1.95);
        const int width = h < a ? (int) std::lround (h * 1.95) : w;
        const int height = h < a ? h : a;
        return { bounds.getX() + inset + (w - width) / 2, bounds.getY() + inset + (h - height) / 2, width, height };
    }
} // namespace DeviceLedLayout

namespace
{
    /** Eight columns of width `column` separated by `gap` from x, each piece limited to what remains. */
    void layColumns (float x, float room, float column, float gap, float* xs, float* widths)
    {
        for (int c = 0; c < 8; ++c)
        {
            // Once the room is used up, the remaining columns get width zero rather than running
            // past the edge.
            widths[c] = juce::jmin (room, column);
            xs[c] = x;
            x += widths[c];
            room -= widths[c];
            const float g = juce::jmin (room, gap);
            x += g;
            room -= g;
        }
    }

    juce::Rectangle<int> grown (float x, float y, float w, float h)
    {
        // Under the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5
        // gives 4.
        const auto even = [] (float v) { return (int) std::nearbyint (v); };
        return { even (x - 2.0f), even (y - 2.0f), even (juce::jmax (0.0f, w + 4.0f)), even (juce::jmax (0.0f, h + 4.0f)) };
    }
} // namespace

void layoutDeviceLeds (juce::Rectangle<int> area, juce::Rectangle<int>* leds)
{
    // The array is left untouched here, so its earlier contents remain.
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return;

    const float X = (float) area.getX(), Y = (float) area.getY(), W = (float) area.getWidth(), H = (float) area.getHeight();
    // The light sizes and gaps are multiples of u, which depends on the height alone. The width
    // only cuts off what doesn't fit.
    const float u = H * 0.0655f, C = 2.66f * u, Bw = 1.86f * u, G = 0.5f * u;
    const float L = juce::jmin (1.2f * u, W);
    const float x1 = X + L, R = W - L;

    float rest = H;
    const float topMargin = juce::jmin (u, rest);
    rest -= topMargin;
    const float yTop = Y + topMargin;
    const float T = juce::jmin (rest, u);
    rest -= T;

    float xs[8], widths[8];
    layColumns (x1, R, C, G, xs, widths);

    for (int c = 0; c < 8; ++c)
    {
        const float narrow = (C - Bw) / 2.0f;
        // Top lights are as wide as side buttons and centred over their pad column: (2.66 - 1.86)
        // / 2 leaves 0.4 u free on each side.
        leds[c] = grown (xs[c] + narrow, yTop, juce::jmax (0.0f, widths[c] - 2.0f * narrow), T);
    }

    // Eight columns, their seven gaps and another 1.18 gaps that set the side buttons apart from
    // the pads.
    const float Bk = juce::jmin (R, 8.0f * C + 8.18f * G);
    float padXs[8], padWidths[8];
    layColumns (x1, Bk, C, G, padXs, padWidths);

    float y = yTop + T;
    const float firstGap = juce::jmin (rest, 0.68f * u);
    y += firstGap;
    rest -= firstGap;

    for (int r = 1; r <= 8; ++r)
    {
        const float rowHeight = juce::jmin (rest, u);
        rest -= rowHeight;

        for (int c = 0; c < 8; ++c)
            leds[9 * r + c - 1] = grown (padXs[c], y, padWidths[c], rowHeight);

        // Row 1 fills LEDs 8 to 15 with pads and 16 with its side button; row 8 ends at LED 79.
        leds[9 * r + 7] = grown (x1 + Bk, y, juce::jmin (R - Bk, Bw), rowHeight);

        y += rowHeight;
        const float gap = juce::jmin (rest, G);
        y += gap;
        rest -= gap;
    }
}

juce::uint8 widenChannel (int channel)
{
    // Integer division rounds down: 32 gives 129. Clamping first keeps the result within a byte.
    return (juce::uint8) (juce::jlimit (0, 63, channel) * 255 / 63);
}

int ledBeside (const juce::Rectangle<int>* leds, int from, int dx, int dy)
{
    // A cursor that is on no light yet starts at LED 0, whichever arrow was pressed.
    if (from < 0 || from >= DeviceLedLayout::numLeds)
        return 0;
    const auto origin = leds[from].getCentre();
    int best = from;
    int bestDistance = std::numeric_limits<int>::max();
    for (int led = 0; led < DeviceLedLayout::numLeds; ++led)
    {
        const auto offset = leds[led].getCentre() - origin;
        const int along = offset.x * dx + offset.y * dy;
        if (led == from || along <= 0)
            continue;
        // A light 30 px straight ahead scores 30, while one 20 ahead and 10 aside scores 40 and
        // loses. On a tie the lower index stays.
        const int distance = along + 2 * std::abs (offset.x * dy + offset.y * dx);
        if (distance < bestDistance)
        {
            best = led;
            bestDistance = distance;
        }
    }
    return best;
}
bool ledCursorKey (const juce::KeyPress& key, const juce::Rectangle<int>* leds, int& cursor, juce::Component& grid,
                   const std::function<void (int led)>& act)
{
    const int dx = key.isKeyCode (juce::KeyPress::leftKey) ? -1 : key.isKeyCode (juce::KeyPress::rightKey) ? 1 : 0;
    const int dy = key.isKeyCode (juce::KeyPress::upKey) ? -1 : key.isKeyCode (juce::KeyPress::downKey) ? 1 : 0;
    if (dx != 0 || dy != 0)
    {
        cursor = ledBeside (leds, cursor, dx, dy);
        grid.repaint();
        // The arrow counts as handled even when the cursor is at an edge and stays where it is.
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey))
    {
        act (cursor);
        return true;
    }
    return false;
}
} // namespace Solvane::Beluga
