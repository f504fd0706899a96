#pragma once

#include "midi/MidiPortBackend.h"
#include <map>
#include <mutex>

/**
    In-memory MIDI ports for hub tests: the test lists ports, sees what was sent on
    each, and delivers incoming messages as a MIDI input thread would.
*/
class FakeMidiBackend : public MidiPortBackend
{
public:
    struct Port
    {
        juce::String name;
        bool canOpen = true;
        juce::MidiInputCallback* callback = nullptr; // set while the input is open and started
        int opens = 0;
        std::vector<juce::MidiMessage> sent;
    };

    /** Adds a port whose identifier is "id:" + name. */
    void addPort (const juce::String& name, bool canOpen = true);
    void removePort (const juce::String& name);
    Port* findPort (const juce::String& name);

    /** Delivers a message on the port's open input; false when it is not open. */
    bool deliver (const juce::String& portName, const juce::MidiMessage& message);

    std::vector<juce::MidiMessage> sentTo (const juce::String& portName);

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

private:
    std::recursive_mutex lock;
    std::map<juce::String, Port> ports; // keyed by name: listed in name order
};
