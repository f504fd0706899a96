#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/**
    A built-in processor's common answers: no tail, one program named "None" that cannot be
    changed or renamed. A processor overrides only where it answers otherwise.
*/
class BasicProcessor : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::AudioProcessor;

    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "None"; }
    void changeProgramName (int, const juce::String&) override {}
};
} // namespace Solvane::Host
