/*
 * Drives the Wren's transfer as a state machine that tick() advances by one small step a pass:
 * status check, settings, sequences, then steps when reading. In read mode ask() sends a request
 * and parks the device status, so later passes idle until the status is DEVICE_SYNCING again; the
 * next pass then looks at the answer slot to tell a reply from silence. In write mode
 * writeSequences() takes over after the settings and runs its own three phases. Reaching
 * SYNC_DONE, normally or through giveUp(), makes the following pass call finish().
 * writeSingleSequence() has to come before the first pass, since it moves the starting state.
 */
#include "WrenSyncJobV010000.h"
#include "WrenDeviceMidiHandlerV010000.h"
#include "WrenModelV010000.h"
#include "common/UserPrompts.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    // The progress bar's first total counts ten passes more than settings entries.
    constexpr int extraProgressSteps = 10;
    // Put into an answer slot before its request goes out; a slot still holding it on the next
    // active pass means nothing arrived.
    constexpr unsigned char noAnswer = 255;
} // namespace

WrenSyncJobV010000::WrenSyncJobV010000 (AppEnvironment* environmentToUse, Device* deviceToUse, bool read)
    : CompactWorkerJob (environmentToUse, deviceToUse, wrenModelV010000()), readMode (read)
{
    progressTotal = (int) model.syncCodes.size() + extraProgressSteps;
}

// Sends a request and suspends the state machine: tick() does nothing while the status is
// WAITING_DEVICE_ANSWER. The command is stored before sending so that answers() can already match
// a reply.
void WrenSyncJobV010000::ask (const juce::MidiMessage& request, const juce::String& description, int command)
{
    awaitedCommand = command;
    send (request, description);
    device->setStatus (WAITING_DEVICE_ANSWER);
}

void WrenSyncJobV010000::syncSettings (int entry)
{
    // A plain command fits in one byte, so anything from 0x100 up is a knob entry: 0x2103 splits
    // into command 0x21 and slot 3, while 32 stays command 32.
    const bool knob = entry >= 0x100;
    const auto command = (unsigned char) (knob ? entry >> 8 : entry);
    const auto slot = (unsigned char) (entry & 0xFF);

    if (readMode)
    {
        ask (knob ? Handler::knobMessage (command, slot, 0, true) : Handler::CreateMessage (command, (unsigned char) 0, true), {},
             command);
        return;
    }

    // An entry the page has no value for (one never read) is not written: a made-up 0 would
    // overwrite what the controller holds.
    const auto value = device->getGuiElementVal (0, entry, false);
    if (value.isVoid())
        return;

    // MIDI data bytes hold seven bits, so the mask keeps the top bit clear; 127 passes unchanged.
    const auto byte = (unsigned char) ((int) value & 0x7F);
    send (knob ? Handler::knobMessage (command, slot, byte, false) : Handler::CreateMessage (command, byte, false), {});
}

// Ends a read early. The text doubles as the failure flag: finish() marks the device synced only
// when it is empty.
void WrenSyncJobV010000::giveUp (const juce::String& what)
{
    unread = what;
    state = SYNC_DONE;
}

// Leaves the device ready in both modes, then reports the outcome; tick() hands the false on to
// its caller.
bool WrenSyncJobV010000::finish()
{
    device->setStatus (DEVICE_READY);

    if (! readMode)
    {
        device->setUpdated (true);
        // A full write never calls this; only a single-sequence write reports its length, as both
        // written and total.
        if (singleSequence && onSequenceWritten)
            onSequenceWritten (single, writeLength, writeLength, true);
        return false;
    }

    device->setSynced (unread.isEmpty());

    if (unread.isNotEmpty())
    {
        juce::Logger::writeToLog ("WrenSyncThreadV010000 sync incomplete: " + unread);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Sync incomplete",
                                                "The Wren did not answer: " + unread + " went unread.", "OK");
    }

    return false;
}

bool WrenSyncJobV010000::tick()
{
    // Returning true keeps the job going without doing anything, which is how a pass waits for an
    // outstanding answer.
    if (device == nullptr || device->getStatus() != DEVICE_SYNCING)
        return true;

    // Tested ahead of the switch, so the pass that set SYNC_DONE still showed its final progress
    // before this one finishes.
    if (state == SYNC_DONE)
        return finish();

    switch (state)
    {
        case SYNC_STATUS_CHECK:
            if (! awaitingReply)
            {
                statusText = "Checking Device Status";
                bootloaderReply = noAnswer;
                ask (Handler::BootLoaderStatus (true), "BootLoader Status", Handler::bootloaderStatusCommand);
                awaitingReply = true;
            }
            else if (bootloaderReply == noAnswer)
            {
                // With three tries the counter goes 3, 2, 1, 0, so the third silent request gives
                // up. This exit bypasses finish(), leaving the synced and updated marks alone.
                if (--triesLeft <= 0)
                {
                    device->setStatus (DEVICE_RECONNECT);
                    return false;
                }

                awaitingReply = false;
            }
            else if (bootloaderReply == 0)
            {
                // Only a reply of 0 lets the transfer go on; other values are taken as the
                // bootloader running and end it. The tries are refilled for the sequence requests.
                state = SYNC_SETTINGS;
                device->setGlobalStatus (DEVICE_MODE_APPLICATION);
                triesLeft = tries;
                awaitingReply = false;
            }
            else
            {
                device->setStatus (DEVICE_IN_BOOTLOADER);
                device->setGlobalStatus (DEVICE_MODE_BOOTLOADER);
                return false;
            }
            break;

        case SYNC_SETTINGS:
            statusText = "Settings";

            if (next < model.syncCodes.size())
            {
                // The index advances whether or not an answer comes, so a settings entry is never
                // asked twice.
                syncSettings (model.syncCodes[next++]);
                ++progressCount;
            }

            // The state changes in the same pass as the last entry, but in read mode the first
            // sequence request still waits for that entry's answer, because ask() has changed the
            // status.
            if (next >= model.syncCodes.size())
            {
                state = SYNC_SEQUENCES;
                seqIndex = 0;
            }
            break;

        case SYNC_SEQUENCES:
        {
            if (! readMode)
            {
                writeSequences();
                break;
            }

            auto& sequence = sequences[(size_t) seqIndex];

            if (! awaitingReply)
            {
                statusText = "Seq " + juce::String (seqIndex + 1) + "/8";
                sequence.answered = noAnswer;
                ask (Handler::SeqInfo ((unsigned char) seqIndex, 0, 0, 0, true), "SeqInfo Request idx " + juce::String (seqIndex + 1),
                     Handler::seqInfoCommand);
                awaitingReply = true;
                break;
            }

            // Cleared for both outcomes: after silence the next pass asks for the same sequence
            // again, after an answer it asks for the next one.
            awaitingReply = false;

            if (sequence.answered == noAnswer)
            {
                if (--triesLeft <= 0)
                    giveUp ("the information of sequence " + juce::String (seqIndex + 1) + " and everything after it");
                break;
            }

            ++progressCount;
            // Each sequence's information gets its own three tries.
            triesLeft = tries;

            if (++seqIndex >= numSequences)
            {
                state = SYNC_STEPS;
                device->initPage (1);
                seqIndex = 0;
                stepIndex = 0;
                // Progress starts over, now counted in steps, because the lengths are known only
                // at this point. Lengths of 16 and 32 with six empty sequences give a total of 48.
                progressCount = 0;
                progressTotal = 0;

                for (auto& s : sequences)
                    progressTotal += s.deviceLength;
            }
            break;
        }

        case SYNC_STEPS:
        {
            if (seqIndex >= numSequences)
            {
                state = SYNC_DONE;
                break;
            }

            auto& sequence = sequences[(size_t) seqIndex];

            if (! awaitingReply)
            {
                // Taken by a sequence of length 0: it is reported as read without a request, since
                // there is no step to ask for.
                if (stepIndex >= sequence.deviceLength)
                {
                    if (onSequenceRead)
                        onSequenceRead (seqIndex);

                    ++seqIndex;
                    stepIndex = 0;
                    triesLeft = tries;
                    break;
                }

                statusText = "Notes Seq " + juce::String (seqIndex + 1) + " step " + juce::String (stepIndex + 1);
                sequence.answered = noAnswer;
                ask (Handler::SeqGetSetById ((unsigned char) seqIndex, (unsigned char) stepIndex, 0, nullptr, 0, true),
                     "Get/Set By Id", Handler::seqStepCommand);
                awaitingReply = true;
                break;
            }

            awaitingReply = false;

            if (sequence.answered == noAnswer)
            {
                // One budget of tries for all steps of a sequence.
                if (--triesLeft <= 0)
                    giveUp ("sequence " + juce::String (seqIndex + 1) + " from step " + juce::String (stepIndex + 1)
                            + " and everything after it");
                break;
            }

            ++progressCount;

            // The last step's answer closes the sequence in the same pass. With a length of 16,
            // the answer to step index 15 raises stepIndex to 16 and moves on.
            if (++stepIndex >= sequence.deviceLength)
            {
                if (onSequenceRead)
                    onSequenceRead (seqIndex);

                stepIndex = 0;
                ++seqIndex;
                triesLeft = tries;
            }
            break;
        }

        case SYNC_FINISHING:
            state = SYNC_DONE;
            break;

        case SYNC_DONE:
            break;
    }

    setProgress (progressCount, progressTotal); // a total of 0 shows as done
    return true;
}

// Starts directly at SYNC_SEQUENCES, skipping the status check and settings. The number is clamped
// to 0 to 7, so 9 writes sequence 7. The total starts at 0 because writeSequences() adds the
// sequence's share once its length is known.
void WrenSyncJobV010000::writeSingleSequence (int seq)
{
    singleSequence = true;
    writesSequence.fill (false);
    writesSequence[(size_t) juce::jlimit (0, numSequences - 1, seq)] = true;
    seqIndex = single = juce::jlimit (0, numSequences - 1, seq);
    state = SYNC_SEQUENCES;
    progressCount = 0;
    progressTotal = 0;
}

void WrenSyncJobV010000::writeSequences()
{
    // One message a pass: the erase, the information, then the steps up to the length.
    while (seqIndex < numSequences && ! writesSequence[(size_t) seqIndex])
        ++seqIndex;

    // A full write ends here, once all eight sequences are written or skipped.
    if (seqIndex >= numSequences)
    {
        state = SYNC_DONE;
        return;
    }

    const auto seq = (unsigned char) seqIndex;
    statusText = "Writing Seq " + juce::String (seqIndex + 1) + "/8";

    // Phase 0 erases, phase 1 sends the information and phase 2 the steps; the phase survives
    // between passes and cancelled() reads it to tell how far the write got.
    if (writePhase == 0)
    {
        send (Handler::EraseSequence (seq, false), "Erase Sequence");
        writePhase = 1;
        return;
    }

    if (writePhase == 1)
    {
        // These values go out when no callback is set; the zero length then means no steps follow.
        int length = 0, gate = 90, swing = 50;
        if (readSequenceValues)
            readSequenceValues (seqIndex, length, gate, swing);

        writeLength = juce::jlimit (0, maxSteps, length);
        send (Handler::SeqInfo (seq, (unsigned char) writeLength, (unsigned char) (gate & 0x7F), (unsigned char) (swing & 0x7F), false),
              "SeqInfo");
        writePhase = 2;
        stepIndex = 0;
        // The two extra units are the erase and the information, both sent by now: a length of 16
        // adds 18 to the total and 2 to the count, and the steps bring the other 16.
        progressTotal += writeLength + 2;
        progressCount += 2;
        return;
    }

    if (stepIndex < writeLength)
    {
        unsigned char record[25] {};
        if (fillStepRecord)
            fillStepRecord (seqIndex, stepIndex, record);

        // A ratchet of 0 in byte 24 is sent as 1; a 3 stays 3.
        send (Handler::SeqGetSetById (seq, (unsigned char) stepIndex, record[24] == 0 ? (unsigned char) 1 : record[24], record,
                                      SequencerMessages::stepRecordNoteBytes, false),
              "Get/Set By Id");
        ++stepIndex;
        ++progressCount;
    }

    // Checked after the send, so the last step and the move to the next sequence share a pass; a
    // sequence of length 0 passes straight through. writeLength is kept for finish() and
    // cancelled().
    if (stepIndex >= writeLength)
    {
        writePhase = 0;
        ++seqIndex;

        if (singleSequence)
            state = SYNC_DONE;
    }
}

void WrenSyncJobV010000::cancelled()
{
    cancelTransfer (readMode);

    if (! readMode && singleSequence && onSequenceWritten)
    {
        // Cancelling after 5 of 16 steps reports 5, 16 and true; after the erase alone 0, 16 and
        // true; before the erase 0, 16 and false.
        const bool done = state == SYNC_DONE;
        const bool anythingSent = done || writePhase > 0;
        int length = 0, gate = 0, swing = 0;
        // Before phase 2 writeLength is not yet set for this sequence, so the length is fetched
        // afresh and clamped below.
        if (writePhase < 2 && ! done && readSequenceValues)
            readSequenceValues (single, length, gate, swing);
        onSequenceWritten (single, done ? writeLength : (writePhase == 2 ? stepIndex : 0),
                           writePhase == 2 || done ? writeLength : juce::jlimit (0, maxSteps, length), anythingSent);
    }
}
} // namespace Solvane
