#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

namespace Solvane
{
/** The program-mode tools and effects. */
enum class BelugaFillTool { Paint = 0, FillRow = 1, FillColumn = 2, FillAll = 3, Pick = 4, Erase = 5 };
enum class BelugaFillEffect { Static = 0, Flash = 1, Pulse = 2 };

/** The controller's own 128 colours, 6 bits per channel; flashing, pulsing and filling use only these. */
extern const std::array<std::array<juce::uint8, 3>, 128> kPalette;

/** A palette entry as an 8-bit colour; the index is clamped to 0..127. */
juce::Colour belugaPaletteColour (int index);

/** The first palette entry nearest to the colour. */
int nearestPaletteIndex (juce::Colour colour);
} // namespace Solvane
