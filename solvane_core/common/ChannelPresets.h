#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
constexpr int numChannelPresets = 128;

/** Short names of the 128 General MIDI programs, indexed by program number. */
extern const juce::String Channel_Presets[numChannelPresets];
} // namespace Solvane
