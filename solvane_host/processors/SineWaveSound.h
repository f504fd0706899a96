#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Solvane::Host
{
/** The sound of the built-in sine voices: every note on every channel. */
class SineWaveSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
} // namespace Solvane::Host
