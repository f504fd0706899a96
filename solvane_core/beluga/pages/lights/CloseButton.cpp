/*
 * Draws two crossing diagonals in a centred square sized from the shorter side, so the X keeps its
 * shape in a button that is not square.
 */
#include "CloseButton.h"

namespace Solvane::Beluga
{
void CloseButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    g.setColour (isButtonDown ? juce::Colours::white : juce::Colour (isMouseOver ? 0xFFE8E8E8 : 0xFF8A8A8A));
    auto side = (float) juce::jmin (getWidth(), getHeight());
    // A 20 pixel side loses 6 at each edge, leaving an 8 pixel X.
    auto square = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre()).reduced (0.3f * side);
    g.drawLine (square.getX(), square.getY(), square.getRight(), square.getBottom(), 1.8f);
    g.drawLine (square.getRight(), square.getY(), square.getX(), square.getBottom(), 1.8f);
}
} // namespace Solvane::Beluga
