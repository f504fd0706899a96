/*
 * Gives models their default behaviour, with two locks guarding the shared state. Incoming
 * messages gather in incomingQueue under queueLock, and the async update swaps them into
 * processingBatch for processIncomingMidi to read. Status, counters and upload progress sit behind
 * statusLock, which each accessor takes briefly.
 */
#include "Device.h"

#include <utility>

namespace Solvane
{
Device::~Device()
{
    // A pending update could otherwise call into a destroyed object.
    cancelPendingUpdate();
}

const BootloaderTraffic& Device::getBootloaderTraffic()
{
    // Static because a reference is returned; its empty header refuses every message.
    static const BootloaderTraffic nothing;
    return nothing;
}

void Device::handleAsyncUpdate()
{
    // Held until processIncomingMidi returns: the lock is re-entrant, so this thread can still
    // queue messages meanwhile, while other threads wait.
    const juce::ScopedLock sl (queueLock);
    // The previous batch becomes the new (emptied) queue; messages queued while the
    // model processes this batch wait for the next update.
    incomingQueue.swapWith (processingBatch);
    incomingQueue.clearQuick();
    processIncomingMidi();
}

DeviceStatus Device::getStatus()
{
    const juce::ScopedLock sl (statusLock);
    return status;
}

void Device::setStatus (DeviceStatus newStatus)
{
    const juce::ScopedLock sl (statusLock);
    status = newStatus;
    // Setting the same status again still counts, so two requests in a row add 2.
    if (newStatus == WAITING_DEVICE_ANSWER)
        ++requestsSent;
}

int Device::getRequestsSent()
{
    const juce::ScopedLock sl (statusLock);
    return requestsSent;
}

void Device::answerTimedOut()
{
    const juce::ScopedLock sl (statusLock);
    ++answerTimeouts;
}

int Device::getAnswerTimeouts()
{
    const juce::ScopedLock sl (statusLock);
    return answerTimeouts;
}

void Device::setFirmwareBlock (int block, int total)
{
    const juce::ScopedLock sl (statusLock);
    firmwareBlock = block;
    firmwareBlockCount = total;
}

int Device::getFirmwareBlock()
{
    const juce::ScopedLock sl (statusLock);
    return firmwareBlock;
}

int Device::getFirmwareBlockCount()
{
    const juce::ScopedLock sl (statusLock);
    return firmwareBlockCount;
}

void Device::setFirmwareFailure (const juce::String& reason)
{
    const juce::ScopedLock sl (statusLock);
    firmwareFailure = reason;
}

juce::String Device::takeFirmwareFailure()
{
    const juce::ScopedLock sl (statusLock);
    // Read and cleared under one lock, so a second call gets an empty text.
    return std::exchange (firmwareFailure, {});
}

bool Device::hasFirmwareFailure()
{
    const juce::ScopedLock sl (statusLock);
    return firmwareFailure.isNotEmpty();
}

DeviceGlobalStatus Device::getGlobalStatus()
{
    const juce::ScopedLock sl (statusLock);
    return globalStatus;
}

void Device::setGlobalStatus (DeviceGlobalStatus newStatus)
{
    const juce::ScopedLock sl (statusLock);
    globalStatus = newStatus;
}

const unsigned char* Device::getResource (DeviceResources, int& size)
{
    size = 0;
    return nullptr;
}

void Device::addIncomingMidiMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (queueLock);
    incomingQueue.add (message);
    // Triggers made before the callback runs merge into one: three messages queued by then form
    // one batch of three.
    triggerAsyncUpdate();
}
} // namespace Solvane
