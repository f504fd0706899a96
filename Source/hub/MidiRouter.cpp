#include "MidiRouter.h"
#include "BootloaderWriteGuard.h"
#include "ModelName.h"
#include "UnreadWriteGuard.h"

MidiRouter::MidiRouter (MidiPortBackend& backend, const ConnectedDevice::Ptr& selectedController)
    : midiBackend (backend),
      currentDevice (selectedController)
{
}

MidiRouter::~MidiRouter()
{
    cancelPendingUpdate();
}

bool MidiRouter::openMidiPorts (bool isInput, int index)
{
    if (currentDevice == nullptr)
        return false;

    auto& list = isInput ? currentDevice->inputs : currentDevice->outputs;
    auto* entry = list[index].get();
    if (entry == nullptr)
        return false;

    if (isInput)
    {
        if (entry->inDevice != nullptr)
            return false;
        entry->inDevice = midiBackend.openInput (entry->deviceInfo.identifier, this);
        if (entry->inDevice == nullptr)
            return false;
        entry->inDevice->start();
        return true;
    }

    if (entry->outDevice != nullptr)
        return false;
    entry->outDevice = midiBackend.openOutput (entry->deviceInfo.identifier);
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
        entry->outDevice.reset();
    }
    list.clear();
}

void MidiRouter::setFileLog (std::function<void (const juce::String&)> writer)
{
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
    cancelPendingUpdate();
    handleAsyncUpdate();
}

void MidiRouter::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (midiLock);

    if (message.isMidiClock() || message.isActiveSense())
        return;

    writeFileLog ("In : " + message.getDescription());

    pendingMessages.add (message);
    triggerAsyncUpdate();
}

void MidiRouter::handleAsyncUpdate()
{
    juce::Array<juce::MidiMessage> batch;
    {
        const juce::ScopedLock sl (midiLock);
        batch.swapWith (pendingMessages);
    }

    if (batch.isEmpty())
        return;

    juce::String descriptions, hexBytes;
    for (auto& m : batch)
    {
        descriptions << m.getDescription() << " ";

        if (currentDevice != nullptr && currentDevice->device != nullptr)
            currentDevice->device->addIncomingMidiMessage (m);

        if (! m.isSysEx())
            for (int i = 0; i < m.getRawDataSize(); ++i)
                hexBytes << juce::String::toHexString ((int) m.getRawData()[i]).paddedLeft ('0', 2) << " ";
    }

    if (descriptions.isNotEmpty() && monitorLog)
        monitorLog ("In", descriptions, hexBytes);

    if (onIncoming)
        onIncoming();
}

void MidiRouter::sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description)
{
    if (currentDevice == nullptr)
        return;

    auto* device = currentDevice->device;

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

    endRefusals();

    const bool isRequest = device != nullptr
                           && device->getBootloaderTraffic().classify (message) == Solvane::BootloaderTraffic::Kind::request;

    for (auto* entry : currentDevice->outputs)
    {
        if (entry->outDevice == nullptr)
            continue;

        if (onOutgoing)
            onOutgoing();
        // The line keeps the hub's name, which readers of the file log search for.
        writeFileLog ("SolvaneComponent::sendToMidiOutputs : " + message.getDescription());
        entry->outDevice->sendMessageNow (message);
        if (! isRequest)
            ++writesSent;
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

    refusedModel = Solvane::ModelName::of (device.getName());
    juce::String hex;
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

    if (refusedInRun > 1)
        juce::Logger::writeToLog ("Not sent to the " + refusedModel + " " + refusedState + ": " + juce::String (refusedInRun - 1)
                                  + (refusedInRun == 2 ? " more message" : " more messages"));
    refusedInRun = 0;
}
