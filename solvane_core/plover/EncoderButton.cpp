/*
 * Draws a round, encoder-like button: a ring of ticks around a filled disc with the button's text
 * on it. Hover and pressed states are ignored, so it looks the same in both.
 */
#include "EncoderButton.h"

namespace Solvane
{
const juce::Colour EncoderButton::bodyColour (45, 45, 45);
const juce::Colour EncoderButton::textColour (0xFFFFB608);

EncoderButton::EncoderButton (const juce::String& textToShow) : juce::ImageButton (textToShow), text (textToShow)
{
}

EncoderButton::~EncoderButton() = default;

void EncoderButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds();
    const int size = juce::jmin (bounds.getWidth(), bounds.getHeight());
    // On a square 80 pixel button the ticks run from 27 to 35 pixels out, and the disc below is 36
    // across.
    const float radius = (float) size * 0.5f - 5.0f;
    const float cx = (float) (bounds.getX() + bounds.getWidth() / 2);
    const float cy = (float) (bounds.getY() + bounds.getHeight() / 2);

    g.setColour (bodyColour);

    // Fifteen ticks 18 degrees apart from 144 to 396 degrees: an arc open at the bottom.
    for (int k = 8; k <= 22; ++k)
    {
        const float a = (float) k * juce::MathConstants<float>::twoPi / 20.0f;
        g.drawLine (cx + std::cos (a) * (radius - 8.0f), cy + std::sin (a) * (radius - 8.0f),
                    cx + std::cos (a) * radius, cy + std::sin (a) * radius, 2.5f);
    }

    // Stops at zero, so a button under 44 pixels never asks for a disc of negative size.
    const float disc = (float) juce::jmax (0, size - 44);
    g.fillEllipse (22.0f, 22.0f, disc, disc);

    g.setColour (textColour);
    g.drawText (text, juce::Rectangle<float> (22.0f, 22.0f, disc, disc), juce::Justification::centred, true);
}
} // namespace Solvane
