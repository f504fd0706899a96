#pragma once

#include "ConnectedDevice.h"

#include <atomic>
#include <map>

/**
    The MIDI between the hub's controllers and their devices: opens and closes the selected
    controller's ports, hands what comes in on a controller's port to that controller's device in
    batches on the message thread, and sends a device's messages to its own controller's open
    outputs. The selected controller and the connected ones are the hub's; the router only reads
    them, under controllersLock, which the hub holds while it changes them.
*/
class MidiRouter : private juce::MidiInputCallback,
                   private juce::AsyncUpdater
{
public:
    using Controllers = juce::ReferenceCountedArray<ConnectedDevice>;

    MidiRouter (MidiPortBackend& backend, const ConnectedDevice::Ptr& selectedController);
    ~MidiRouter() override;

    /** The hub's connected controllers, by which a device's messages find their port. Without them, every
        message goes to the selected controller. */
    void setControllers (const Controllers* connected) { controllers = connected; }

    /** Held by the hub while it changes the selected or the connected controllers, which worker threads read. */
    juce::CriticalSection& getControllersLock() noexcept { return controllersLock; }

    /** Opens the selected controller's input or output port at that index; false when there is
        no such port, it is open already or it cannot be opened. */
    bool openMidiPorts (bool isInput, int index);
    void closeMidiPorts (bool isInput, int index);

    /** As openMidiPorts, for a connected controller whether or not it is selected. */
    bool openPortOf (const ConnectedDevice::Ptr& controller, bool isInput, int index);

    /** The one path by which anything reaches the controller's port. While its controller is known to
        run its bootloader, only what that bootloader takes goes out (BootloaderWriteGuard::passes); the
        rest is refused, whoever asks, and the log says so once for each run of refusals. Nor does anything
        but what reads it reach a controller whose settings were never read (UnreadWriteGuard::passes). */
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description);

    /** As above, from this device: it reaches only its own controller's port, whichever is selected, and
        nothing once that controller is gone. */
    void sendToMidiOutputs (Solvane::Device& sender, const juce::MidiMessage& message, const juce::String& description);

    /** Messages other than product and status requests that went out to a port, since the router was made. */
    int countWritesSent() const noexcept { return writesSent; }

    /** As countWritesSent, to this device's controllers alone. */
    int countWritesSent (Solvane::Device& device) const;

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
    class InputTap;

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void receive (Solvane::Device* device, const juce::MidiMessage& message);
    void handleAsyncUpdate() override;
    void send (const ConnectedDevice::Ptr& controller, const juce::MidiMessage& message, const juce::String& description);
    /** The connected controller of this device (under controllersLock); null when it is gone. */
    ConnectedDevice::Ptr controllerOf (Solvane::Device& device) const;
    bool isConnected (Solvane::Device* device) const;

    struct Incoming
    {
        Solvane::Device* device; // whose port it came in on
        juce::MidiMessage message;
    };

    MidiPortBackend& midiBackend;
    const ConnectedDevice::Ptr& currentDevice;
    const Controllers* controllers = nullptr;
    juce::CriticalSection controllersLock;

    void writeFileLog (const juce::String& line);
    void refuse (Solvane::Device& device, const juce::MidiMessage& message, const juce::String& description, const juce::String& why,
                 const juce::String& state);
    void endRefusals();

    juce::CriticalSection midiLock;
    juce::Array<Incoming> pendingMessages;

    std::atomic<int> writesSent { 0 }, refused { 0 };
    juce::CriticalSection writesLock;
    std::map<Solvane::Device*, int> writesSentTo; // under writesLock
    juce::CriticalSection refusalLock;
    int refusedInRun = 0; // under refusalLock: refusals since the last message that went out
    juce::String refusedModel, refusedState;

    juce::CriticalSection fileLogLock;
    std::function<void (const juce::String&)> fileLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRouter)
};
