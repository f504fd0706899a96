#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

namespace Solvane::Beluga
{
/** The 18 pad colours of the custom-mode editor; the last is an empty pad's. */
extern const std::array<juce::uint32, 18> PadColors;
} // namespace Solvane::Beluga
