/*
 * Draws a round-ended swatch filled from the pad colour table, ringed in white while it is
 * hovered, pressed or toggled on, with a small cross on top when crossed is set. The constructor
 * fixes the index and the exclusive-choice behaviour whose state paintButton then reflects.
 */
#include "BelugaColourButton.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaColourButton::BelugaColourButton (juce::uint8 index, bool isCrossed)
    : juce::Button ({}), colourIndex (index), crossed (isCrossed)
{
    setComponentID (juce::String ((int) index));
    // JUCE switches off the other buttons of this group under the same parent, so one swatch stays
    // chosen.
    setRadioGroupId (808);
    setClickingTogglesState (true);
}

void BelugaColourButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Indices above 17 take entry 17.
    const auto colour = juce::Colour (Beluga::PadColors[(size_t) juce::jmin ((int) colourIndex, 17)]);
    const auto bounds = getLocalBounds().toFloat();
    const float corner = bounds.getHeight() * 0.5f;

    if (! highlighted && ! down && ! getToggleState())
    {
        g.setColour (colour);
        g.fillRoundedRectangle (bounds.reduced (1.0f), corner);
    }
    else
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (bounds.reduced (1.0f), corner, 2.0f);
        g.setColour (colour);
        g.fillRoundedRectangle (bounds.reduced (3.0f), corner);
    }

    if (crossed)
    {
        const auto c = bounds.getCentre();
        const float r = 0.15f * bounds.getHeight();
        g.setColour (juce::Colours::white);
        g.drawLine (c.x - r, c.y - r, c.x + r, c.y + r, 1.0f);
        g.drawLine (c.x - r, c.y + r, c.x + r, c.y - r, 1.0f);
    }
}
} // namespace Solvane
