#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host::FloatState
{
/** Appends each parameter's value as a little-endian 32-bit float. */
void write (juce::MemoryBlock& destination, std::initializer_list<const juce::AudioParameterFloat*> parameters);

/** Reads one little-endian float per parameter from the start of the data, in order, and sets
    each with host notification. The state comes from a file: data too short for every value, or
    holding a value that is no number, changes nothing; values outside 0 to 1 are clamped.
    Returns whether the parameters were set. */
bool read (const void* data, int sizeInBytes, std::initializer_list<juce::AudioParameterFloat*> parameters);
} // namespace Solvane::Host::FloatState
