/*
 * Draws the edit icon as vector shapes scaled to the button, in a colour that follows the pressed
 * and hover states. Both shapes are placed relative to one centred square, so they keep their
 * proportions when the button isn't square.
 */
#include "EditIconButton.h"

namespace Solvane::Beluga
{
void EditIconButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    g.setColour (juce::Colour (isButtonDown ? 0xFFFFB608 : isMouseOver ? 0xFFFFD36B : 0xFFBDBDBD));

    const float width = (float) getWidth(), height = (float) getHeight();
    // The icon uses the shorter side S with a 16 % margin: a 50 px button gives a margin of 8 and
    // a square of 34.
    const float S = juce::jmin (width, height), m = 0.16f * S, a = juce::jmax (S - 2.0f * m, 0.0f);
    const float left = m + (width - S) / 2.0f, top = m + (height - S) / 2.0f;
    // The stroke stays at least 1.5 px wide, which takes effect below about 18 px.
    const float w = juce::jmax (0.085f * S, 1.5f);
    const float radius = 0.16f * a;

    // The square, open at its top-right corner.
    juce::Path square;
    // The outline runs anticlockwise from the top edge to the right edge and isn't closed. Each
    // end stops 46 % of the side short of the corner, leaving room for the pencil.
    square.startNewSubPath (left + a - 0.46f * a, top);
    square.lineTo (left + radius, top);
    square.quadraticTo (left, top, left, top + radius);
    square.lineTo (left, top + a - radius);
    square.quadraticTo (left, top + a, left + radius, top + a);
    square.lineTo (left + a - radius, top + a);
    square.quadraticTo (left + a, top + a, left + a, top + a - radius);
    square.lineTo (left + a, top + 0.46f * a);
    g.strokePath (square, juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The pencil: a body towards the tip, ending 30 % short of it, and a triangular tip.
    const juce::Point<float> start (left + 1.06f * a, top - 0.06f * a), tip (left + 0.46f * a, top + 0.5f * a);
    const auto bodyEnd = start + (tip - start) * 0.7f;
    g.drawLine ({ start, bodyEnd }, 1.6f * w);

    const auto along = tip - bodyEnd;
    const float length = along.getDistanceFromOrigin();
    // A square of size zero puts start and tip on one point, and the division below needs a length
    // above zero.
    if (length > 0.0f)
    {
        // A perpendicular of 0.85 stroke widths makes the tip's base 1.7 wide, just covering the
        // body's 1.6.
        const juce::Point<float> across (-along.y / length * 0.85f * w, along.x / length * 0.85f * w);
        juce::Path point;
        point.addTriangle (tip, bodyEnd + across, bodyEnd - across);
        g.fillPath (point);
    }
}
} // namespace Solvane::Beluga
