#pragma once

#include "ConnectedDevice.h"

#include <atomic>

/**
    The MIDI between the hub's selected controller and its device: opens and closes the
    controller's ports, hands incoming messages to the device in batches on the message
    thread, and sends the device's messages to every open output. The selected controller
    is the hub's; the router only reads it.
*/
class MidiRouter : private juce::MidiInputCallback,
                   private juce::AsyncUpdater
{
public:
    MidiRouter (MidiPortBackend& backend, const ConnectedDevice::Ptr& selectedController);
    ~MidiRouter() override;

    /** Opens the selected controller's input or output port at that index; false when there is
        no such port, it is open already or it cannot be opened. */
    bool openMidiPorts (bool isInput, int index);
    void closeMidiPorts (bool isInput, int index);

    /** The one path by which anything reaches the controller's port. While its controller is known to
        run its bootloader, only what that bootloader takes goes out (BootloaderWriteGuard::passes); the
        rest is refused, whoever asks, and the log says so once for each run of refusals. Nor does anything
        but what reads it reach a controller whose settings were never read (UnreadWriteGuard::passes). */
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description);

    /** Messages other than product and status requests that went out to a port, since the router was made. */
    int countWritesSent() const noexcept { return writesSent; }

    /** Messages refused since the router was made, as its controller ran its bootloader or was never read. */
    int countRefused() const noexcept { return refused; }

    /** Processes the pending incoming batch now instead of waiting for the async update; a message the
        input thread is adding at this moment is waited for and included. */
    void flushIncomingMidi();

    /** Drops a batch still waiting for the message thread. */
    void cancelIncomingMidi() { cancelPendingUpdate(); }

    /** The main component's file logger (empty: none). It may be swapped while messages pass: the input
        thread and worker threads write to it. */
    void setFileLog (std::function<void (const juce::String&)> writer);

    // Set by the hub before any port opens.
    std::function<void (const juce::String&, const juce::String&, const juce::String&)> monitorLog; // direction, data, description
    std::function<void()> onIncoming;                                                              // after each batch handed on
    std::function<void()> onOutgoing;                                                              // before each message sent

private:
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handleAsyncUpdate() override;

    MidiPortBackend& midiBackend;
    const ConnectedDevice::Ptr& currentDevice;

    void writeFileLog (const juce::String& line);
    void refuse (Solvane::Device& device, const juce::MidiMessage& message, const juce::String& description, const juce::String& why,
                 const juce::String& state);
    void endRefusals();

    juce::CriticalSection midiLock;
    juce::Array<juce::MidiMessage> pendingMessages;

    std::atomic<int> writesSent { 0 }, refused { 0 };
    juce::CriticalSection refusalLock;
    int refusedInRun = 0; // under refusalLock: refusals since the last message that went out
    juce::String refusedModel, refusedState;

    juce::CriticalSection fileLogLock;
    std::function<void (const juce::String&)> fileLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRouter)
};
