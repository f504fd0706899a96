#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane::Beluga
{
/** The colours the light-effect cards share. */
namespace LightCardColours
{
    const juce::Colour amber { 0xFFFFB608 };
    const juce::Colour muted { 0xFF888888 };
    const juce::Colour cardFill { 0xFF3A3A3A };
    const juce::Colour titleLine { 0xFF555555 };
    const juce::Colour lightGrey { 0xFFBDBDBD };
    const juce::Colour mutedTitle { 0xFF8A8A8A };
} // namespace LightCardColours
} // namespace Solvane::Beluga
