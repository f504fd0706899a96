/*
 * Declares a backend that keeps no state of its own: each call goes to JUCE afresh, and an opened
 * port belongs to the caller.
 */
#pragma once

#include "MidiPortBackend.h"

/** The system's MIDI ports through JUCE (ALSA on Linux). */
class JuceMidiPortBackend : public MidiPortBackend
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
};
