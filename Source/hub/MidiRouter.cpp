/*
 * Moves MIDI between controller ports and devices across several threads. An input port's tap
 * queues each message with its device under midiLock, and the async update hands the queue over as
 * one batch. Outgoing messages meet in send, which applies two guards, writes to the controller's
 * open outputs and counts what went out. controllersLock keeps the selection, the list and the
 * output ports steady while a worker uses them; the queue, the write counts, the refusal run and
 * the file log each have a lock of their own.
 */
#include "MidiRouter.h"
#include "BootloaderWriteGuard.h"
#include "ModelName.h"
#include "UnreadWriteGuard.h"

/** Delivers one controller's port: what comes in on it belongs to that controller's device, whichever is selected. */
class MidiRouter::InputTap : public juce::MidiInputCallback
{
public:
    InputTap (MidiRouter& r, Solvane::Device* d) : router (r), device (d) {}

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override { router.receive (device, message); }

private:
    MidiRouter& router;
    Solvane::Device* const device;
};

// currentDevice is bound to the hub's own pointer, not to a copy: it follows each change of
// selection, and the hub's pointer has to outlive the router.
MidiRouter::MidiRouter (MidiPortBackend& backend, const ConnectedDevice::Ptr& selectedController)
    : midiBackend (backend),
      currentDevice (selectedController)
{
}

MidiRouter::~MidiRouter()
{
    // An AsyncUpdater must have no update pending when it is destroyed, or the callback could
    // reach an object that is gone.
    cancelPendingUpdate();
}

bool MidiRouter::openMidiPorts (bool isInput, int index)
{
    return openPortOf (currentDevice, isInput, index);
}

bool MidiRouter::openPortOf (const ConnectedDevice::Ptr& controller, bool isInput, int index)
{
    if (controller == nullptr)
        return false;

    auto& list = isInput ? controller->inputs : controller->outputs;
    // ReferenceCountedArray answers null for an index out of range, so a bad index ends at the
    // test below.
    auto* entry = list[index].get();
    if (entry == nullptr)
        return false;

    if (isInput)
    {
        if (entry->inDevice != nullptr)
            return false;
        // The tap must exist before the port that delivers to it. After a failed open it stays in
        // the entry, and the next attempt replaces it; an open port's tap is not replaced, as the
        // test above returns first.
        entry->inTap = std::make_unique<InputTap> (*this, controller->device);
        auto port = midiBackend.openInput (entry->deviceInfo.identifier, entry->inTap.get());
        if (port == nullptr)
            return false;
        const juce::ScopedLock sl (controllersLock);
        entry->inDevice = std::move (port);
        entry->inDevice->start();
        return true;
    }

    if (entry->outDevice != nullptr)
        return false;
    auto port = midiBackend.openOutput (entry->deviceInfo.identifier);
    const juce::ScopedLock sl (controllersLock); // a worker may be sending to this controller
    // A failed open stores null, which leaves the entry as it was: send skips it, and opening can
    // be tried again.
    entry->outDevice = std::move (port);
    return entry->outDevice != nullptr;
}

void MidiRouter::closeMidiPorts (bool isInput, int index)
{
    if (currentDevice == nullptr)
        return;

    auto& list = isInput ? currentDevice->inputs : currentDevice->outputs;
    auto* entry = list[index].get();
    if (entry == nullptr)
        return;

    if (isInput)
    {
        if (entry->inDevice == nullptr)
            return;
        entry->inDevice->stop();
        entry->inDevice.reset();
    }
    else
    {
        if (entry->outDevice == nullptr)
            return;
        const juce::ScopedLock sl (controllersLock); // not while a worker sends through it
        entry->outDevice.reset();
    }
    const juce::ScopedLock sl (controllersLock);
    // The whole list of this side goes, not just the entry at index; the hub gives a controller
    // one entry per side. If the port was not open, the returns above leave the list as it was.
    list.clear();
}

void MidiRouter::setFileLog (std::function<void (const juce::String&)> writer)
{
    // Lines are written under this same lock, so once this returns no other thread is still inside
    // the old writer.
    const juce::ScopedLock sl (fileLogLock);
    fileLog = std::move (writer);
}

void MidiRouter::writeFileLog (const juce::String& line)
{
    const juce::ScopedLock sl (fileLogLock);
    if (fileLog)
        fileLog (line);
}

void MidiRouter::flushIncomingMidi()
{
    // The delivery runs here in the caller's turn, so the posted one would find an empty queue. A
    // message that arrives after the swap posts a new update.
    cancelPendingUpdate();
    handleAsyncUpdate();
}

void MidiRouter::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // A message delivered straight to the router carries no origin, so it counts as the selected
    // controller's. With none selected it is still logged, but no device receives it.
    receive (currentDevice != nullptr ? currentDevice->device : nullptr, message);
}

void MidiRouter::receive (Solvane::Device* device, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (midiLock);

    // MIDI clock comes 24 times per quarter note: at 120 beats a minute it alone would add 48
    // messages a second to the queue and the log.
    if (message.isMidiClock() || message.isActiveSense())
        return;

    writeFileLog ("In : " + message.getDescription());

    pendingMessages.add ({ device, message });
    // Triggers that come before the callback has run collapse into one, so messages queued
    // meanwhile leave as a single batch.
    triggerAsyncUpdate();
}

void MidiRouter::handleAsyncUpdate()
{
    juce::Array<Incoming> batch;
    {
        // Only the swap is done under the lock, so input threads do not wait while devices take
        // the batch and the monitor logs it.
        const juce::ScopedLock sl (midiLock);
        batch.swapWith (pendingMessages);
    }

    if (batch.isEmpty())
        return;

    juce::String descriptions, hexBytes;
    for (auto& incoming : batch)
    {
        const auto& m = incoming.message;
        descriptions << m.getDescription() << " ";

        // What a controller sent before it went is nobody's now.
        if (incoming.device != nullptr && isConnected (incoming.device))
            incoming.device->addIncomingMidiMessage (m);

        // Bytes 144, 60 and 5 come out as "90 3c 05 ". SysEx is left out here and shows in the
        // monitor by its description alone.
        if (! m.isSysEx())
            for (int i = 0; i < m.getRawDataSize(); ++i)
                hexBytes << juce::String::toHexString ((int) m.getRawData()[i]).paddedLeft ('0', 2) << " ";
    }

    if (descriptions.isNotEmpty() && monitorLog)
        monitorLog ("In", descriptions, hexBytes);

    if (onIncoming)
        onIncoming();
}

bool MidiRouter::isConnected (Solvane::Device* device) const
{
    const juce::ScopedLock sl (controllersLock);
    // With no list set there is nothing to check against, so each device counts as connected.
    if (controllers == nullptr)
        return true;
    for (auto* controller : *controllers)
        if (controller->device == device)
            return true;
    return false;
}

// The pointer returned holds a reference, so the controller object survives until send is done
// with it, even if the hub removes it from the list meanwhile.
ConnectedDevice::Ptr MidiRouter::controllerOf (Solvane::Device& device) const
{
    const juce::ScopedLock sl (controllersLock);
    if (controllers == nullptr)
        return currentDevice;
    for (auto* controller : *controllers)
        if (controller->device == &device)
            return controller;
    return nullptr;
}

int MidiRouter::countWritesSent (Solvane::Device& device) const
{
    const juce::ScopedLock sl (writesLock);
    // Looking up with find adds no entry for a device never written to. Entries are not removed
    // when a controller goes, so the count continues when the same device is connected again.
    const auto found = writesSentTo.find (&device);
    return found != writesSentTo.end() ? found->second : 0;
}

void MidiRouter::sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description)
{
    ConnectedDevice::Ptr selected;
    {
        const juce::ScopedLock sl (controllersLock);
        selected = currentDevice;
    }
    send (selected, message, description);
}

void MidiRouter::sendToMidiOutputs (Solvane::Device& sender, const juce::MidiMessage& message, const juce::String& description)
{
    // A job of a controller that is gone, or another's page, never reaches the selected controller's port.
    send (controllerOf (sender), message, description);
}

void MidiRouter::send (const ConnectedDevice::Ptr& controller, const juce::MidiMessage& message, const juce::String& description)
{
    if (controller == nullptr)
        return;

    auto* device = controller->device;

    // Whoever asks (a page, a job, the monitor's debug command): a controller waiting in its bootloader
    // gets only what that takes.
    if (device != nullptr && ! Solvane::BootloaderWriteGuard::passes (*device, message))
    {
        refuse (*device, message, description, "which waits in its bootloader and takes only its product information, status and firmware",
                "in its bootloader");
        return;
    }

    // Nor does a controller never read get anything but what reads it: the page's values are not its own.
    if (device != nullptr && ! Solvane::UnreadWriteGuard::passes (*device, message))
    {
        refuse (*device, message, description, "whose settings were never read", "never read");
        return;
    }

    // A message that passes both guards ends the run of refusals, and the run's count is logged
    // before this message goes out.
    endRefusals();

    const bool isRequest = device != nullptr
                           && device->getBootloaderTraffic().classify (message) == Solvane::BootloaderTraffic::Kind::request;

    // The loop ends at the first null entry. Each output is fetched anew under the lock, so a list
    // the hub clears between two ports also ends it.
    for (int i = 0;; ++i)
    {
        {
            // The hub closes ports on the message thread while workers send: never through one being closed.
            const juce::ScopedLock sl (controllersLock);
            auto* entry = controller->outputs[i].get();
            if (entry == nullptr)
                break;
            // An entry whose port is not open is passed over: nothing is logged or counted for it,
            // and later outputs still get the message.
            if (entry->outDevice == nullptr)
                continue;

            if (onOutgoing)
                onOutgoing();
            // The line keeps the hub's name, which readers of the file log search for.
            writeFileLog ("SolvaneComponent::sendToMidiOutputs : " + message.getDescription());
            entry->outDevice->sendMessageNow (message);
        }
        if (! isRequest)
        {
            // Counted per port, not per message: one write to a controller with two open outputs
            // adds 2 here and 2 to its device's count.
            ++writesSent;
            const juce::ScopedLock sl (writesLock);
            ++writesSentTo[device];
        }
        if (monitorLog)
            monitorLog ("Out", message.getDescription(), description);
    }
}

void MidiRouter::refuse (Solvane::Device& device, const juce::MidiMessage& message, const juce::String& description,
                         const juce::String& why, const juce::String& state)
{
    ++refused;
    const juce::ScopedLock sl (refusalLock);

    // One line for a run of refusals: the first names what was refused and why, the count comes at its end.
    if (refusedInRun++ > 0)
        return;

    // Model and state are kept from the first refusal of a run, because endRefusals names them
    // when it logs the count.
    refusedModel = Solvane::ModelName::of (device.getName());
    juce::String hex;
    // A 20-byte message shows its first 16 bytes followed by "...", which keeps a long SysEx from
    // filling the log.
    for (int i = 0; i < juce::jmin (message.getRawDataSize(), 16); ++i)
        hex << juce::String::toHexString ((int) message.getRawData()[i]).paddedLeft ('0', 2).toUpperCase() << " ";
    if (message.getRawDataSize() > 16)
        hex << "...";

    refusedState = state;
    juce::Logger::writeToLog ("Not sent to the " + refusedModel + ", " + why + ": " + hex.trim()
                              + (description.isNotEmpty() ? " (" + description + ")" : juce::String())
                              + "; the next refused are counted");
}

void MidiRouter::endRefusals()
{
    const juce::ScopedLock sl (refusalLock);

    // The first refusal already has its own line, so the count leaves it out: a run of 1 logs
    // nothing more, 2 gives "1 more message" and 5 gives "4 more messages".
    if (refusedInRun > 1)
        juce::Logger::writeToLog ("Not sent to the " + refusedModel + " " + refusedState + ": " + juce::String (refusedInRun - 1)
                                  + (refusedInRun == 2 ? " more message" : " more messages"));
    refusedInRun = 0;
}
