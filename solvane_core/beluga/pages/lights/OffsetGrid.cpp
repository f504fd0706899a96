/*
 * Converts between mouse points and an Offset: apply() turns a point into values and paint() turns
 * the values back into a marker. Both work within inner(), so the marker lands where the value was
 * picked, snapped to its step. Absolute mode uses ax and ay, the other mode x and y. With a null
 * offset the pad is drawn empty and ignores the mouse.
 */
#include "OffsetGrid.h"

#include <cmath>

namespace Solvane::Beluga
{
OffsetGrid::OffsetGrid (Offset* offsetToEdit) : offset (offsetToEdit) {}

juce::Rectangle<float> OffsetGrid::inner() const
{
    const auto b = getLocalBounds().toFloat();
    // The 8-pixel margin keeps the marker, 5 pixels in radius plus its outline, inside the pad at
    // the extremes.
    return { b.getX() + 8.0f, b.getY() + 8.0f, juce::jmax (b.getWidth() - 16.0f, 0.0f), juce::jmax (b.getHeight() - 16.0f, 0.0f) };
}

void OffsetGrid::apply (juce::Point<float> p)
{
    if (offset == nullptr)
        return;

    const auto area = inner();
    // At least 1, so a pad smaller than its margins does not divide by zero.
    const double width = juce::jmax (1.0f, area.getWidth());
    const double height = juce::jmax (1.0f, area.getHeight());
    const double u = juce::jlimit (0.0, 1.0, (p.x - area.getX()) / width);
    const double v = juce::jlimit (0.0, 1.0, (p.y - area.getY()) / height);

    if (offset->abs)
    {
        // Truncation gives ten equal cells: u = 0.37 picks 3. The far edge, u = 1, gives 10 and
        // needs the clamp to 9.
        offset->ax = juce::jlimit (0, 9, (int) (u * 10.0));
        offset->ay = juce::jlimit (0, 9, (int) (v * 10.0));
    }
    else
    {
        // Rounding centres each shift on its step: u = 0.5 gives 0, and u = 0.6 gives 1.8, so 2.
        offset->x = juce::jlimit (-9, 9, (int) std::lround (u * 18.0 - 9.0));
        offset->y = juce::jlimit (-9, 9, (int) std::lround (v * 18.0 - 9.0));
    }

    repaint();

    // Called after the offset is written, so a listener reads the new values; it also fires when a
    // drag stays on the same value.
    if (onChange)
        onChange();
}

void OffsetGrid::mouseDown (const juce::MouseEvent& e) { apply (e.position); }
void OffsetGrid::mouseDrag (const juce::MouseEvent& e) { apply (e.position); }

void OffsetGrid::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xFF222222));
    g.fillRoundedRectangle (bounds, 4.0f);
    g.setColour (juce::Colour (0xFF444444));
    g.drawRoundedRectangle (bounds, 4.0f, 1.0f);

    if (offset == nullptr)
        return;

    const auto area = inner();
    juce::Point<float> marker;

    if (offset->abs)
    {
        // The half step puts the marker in the middle of its cell: ax = 3 lands at 0.35 of the
        // width.
        marker = { area.getX() + (float) ((offset->ax + 0.5) / 10.0) * area.getWidth(),
                   area.getY() + (float) ((offset->ay + 0.5) / 10.0) * area.getHeight() };
    }
    else
    {
        const auto centre = area.getCentre();
        g.setColour (juce::Colour (0xFF3A3A3A));
        g.drawLine (area.getX(), centre.y, area.getRight(), centre.y, 0.5f);
        g.drawLine (centre.x, area.getY(), centre.x, area.getBottom(), 0.5f);
        g.setColour (juce::Colour (0xFF777777));
        g.fillEllipse (centre.x - 2.0f, centre.y - 2.0f, 4.0f, 4.0f);

        // This reverses the mapping in apply(): -9 lies on the left or top edge, 0 in the centre
        // and 9 on the opposite edge.
        marker = { area.getX() + (float) ((offset->x + 9) / 18.0) * area.getWidth(),
                   area.getY() + (float) ((offset->y + 9) / 18.0) * area.getHeight() };
    }

    const juce::Rectangle<float> dot (marker.x - 5.0f, marker.y - 5.0f, 10.0f, 10.0f);
    g.setColour (juce::Colour (0xFFFFB608));
    g.fillEllipse (dot);
    g.setColour (juce::Colours::black);
    g.drawEllipse (dot, 1.5f);
}
} // namespace Solvane::Beluga
