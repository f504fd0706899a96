#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

/** An open MIDI input: delivers to the callback given when it was opened, once started. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;

    /** True once another controller has taken the port's place under the same identifier: the port reaches
        the one that went, and the new one is reached only through a port opened afresh. */
    virtual bool isReplaced() const { return false; }

    /** Hands the callback, on this thread, what the port has received and not yet delivered: a controller's last
        answer is then heard before the port's going is judged. Ports that cannot be asked deliver on their own. */
    virtual void deliverWhatCame() {}
};

/** An open MIDI output. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    /** As MidiInputPort::isReplaced. */
    virtual bool isReplaced() const { return false; }
};

/**
    How the hub lists, opens and sends through MIDI ports. The default uses the
    system's ports through JUCE; when SOLVANE_MIDI_DIR names a folder at start-up,
    the ports are the UNIX sockets in that folder instead.

    Input callbacks receive a null source pointer for ports that are not JUCE's.
*/
class MidiPortBackend
{
public:
    virtual ~MidiPortBackend() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    /** Null when the port cannot be opened. */
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    /** The port folder when SOLVANE_MIDI_DIR is set, JUCE's ports otherwise. */
    static std::unique_ptr<MidiPortBackend> createDefault();
};
