/*
 * Draws the plus as two bars crossing at the centre: amber under the mouse, darker while pressed,
 * grey otherwise.
 */
#include "PlusButton.h"

#include "LightCardColours.h"

namespace Solvane::Beluga
{
void PlusButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    auto colour = isButtonDown ? LightCardColours::amber.darker (0.4f)
                               : (isMouseOver ? LightCardColours::amber : LightCardColours::lightGrey);
    g.setColour (colour);
    auto centre = getLocalBounds().toFloat().getCentre();
    // Each arm is 0.28 of the shorter side, so a 50 pixel button gets bars 28 long.
    auto length = 2.0f * 0.28f * (float) juce::jmin (getWidth(), getHeight());
    g.fillRect (juce::Rectangle<float> (length, strokeWidth).withCentre (centre));
    g.fillRect (juce::Rectangle<float> (strokeWidth, length).withCentre (centre));
}
} // namespace Solvane::Beluga
