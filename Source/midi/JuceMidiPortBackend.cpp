/*
 * Wraps JUCE's MIDI devices in the port interfaces and picks the backend to run with. An opened
 * device moves into a wrapper that owns it, so destroying the port closes the device. Neither
 * wrapper overrides isReplaced, so these ports always report false there.
 */
#include "JuceMidiPortBackend.h"
#include "SocketFolderMidiBackend.h"

namespace
{
class JuceInput : public MidiInputPort
{
public:
    explicit JuceInput (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
    // Stops delivery before the device is released, so a started port may be dropped without
    // calling stop first.
    ~JuceInput() override { input->stop(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

class JuceOutput : public MidiOutputPort
{
public:
    explicit JuceOutput (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}
    void sendMessageNow (const juce::MidiMessage& m) override { output->sendMessageNow (m); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

juce::Array<juce::MidiDeviceInfo> JuceMidiPortBackend::getAvailableInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPortBackend::getAvailableOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputPort> JuceMidiPortBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (auto in = juce::MidiInput::openDevice (identifier, callback))
        return std::make_unique<JuceInput> (std::move (in));
    return nullptr;
}

std::unique_ptr<MidiOutputPort> JuceMidiPortBackend::openOutput (const juce::String& identifier)
{
    if (auto out = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutput> (std::move (out));
    return nullptr;
}

std::unique_ptr<MidiPortBackend> MidiPortBackend::createDefault()
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("SOLVANE_MIDI_DIR", {});
    // An unset or empty variable selects JUCE. A relative folder is resolved against the working
    // directory: "ports" with /tmp current gives /tmp/ports, while an absolute path is taken as it
    // stands.
    if (folder.isNotEmpty())
        return std::make_unique<SocketFolderMidiBackend> (juce::File::getCurrentWorkingDirectory().getChildFile (folder));
    return std::make_unique<JuceMidiPortBackend>();
}
