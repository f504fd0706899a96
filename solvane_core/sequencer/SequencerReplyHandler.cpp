/*
 * Takes one incoming MIDI message at a time, checks that it carries the model's framing, and
 * passes its payload on to the target, the sequencer page or a running job. handle() is the entry:
 * before any handler runs it settles two members for this message, whether the reply answers what
 * the sync waits for and which job should hear of it. The handlers depend on that, since advance()
 * moves the device status only for a reply that counts as an answer. They also check sizes and
 * ranges before touching the pages, so a malformed message changes no value, though on some models
 * it still moves a waiting sync on.
 */
#include "SequencerReplyHandler.h"
#include "common/SevenInEight.h"
#include "common/ResetJob.h"
#include "SequencerPage.h"
#include "SequencerSyncJob.h"
#include "compact/CompactWorkerJob.h"

#include <cstring>

namespace Solvane
{
namespace
{
    using Seq = SequencerMessages;

} // namespace

// payloadByte is computed from commandByte, so the two members must stay declared in that order.
// With the command at index 7, the payload starts at 8.
SequencerReplyHandler::SequencerReplyHandler (const SequencerModel& modelToUse, Target& targetToUse, juce::String logNameToUse)
    : model (modelToUse), target (targetToUse), logName (std::move (logNameToUse)),
      commandByte (modelToUse.messages.getCommandOffset()), payloadByte (commandByte + 1)
{
}

// Reads as many bytes as the header has without knowing the message size, so the caller must check
// the length first, as handle() does against payloadByte.
bool SequencerReplyHandler::isModelHeader (const juce::uint8* body) const
{
    const auto& header = model.messages.getHeader();

    // One header byte is the controller's own and may be anything.
    for (size_t i = 0; i < header.size(); ++i)
        if ((int) i != model.freeHeaderByte && body[i] != header[i])
            return false;

    return true;
}

//==============================================================================
void SequencerReplyHandler::advance()
{
    // A late reply leaves the status alone, so the sync goes on waiting for its own answer.
    if (! replyAnswers)
        return;

    auto* device = target.getReplyDevice();
    if (device == nullptr)
        return;

    // Only these two statuses go back to DEVICE_SYNCING. In any other, such as a firmware update
    // or an idle device, a reply must not start a sync.
    const auto status = device->getStatus();
    if (status == DEVICE_SYNC_STOPPING || status == WAITING_DEVICE_ANSWER)
        device->setStatus (DEVICE_SYNCING);
}

void SequencerReplyHandler::advanceDropped()
{
    // For answers whose content was rejected: the model decides whether they still end the wait.
    // Otherwise the status stays as it is.
    if (model.droppedAnswerMovesOn)
        advance();
}

void SequencerReplyHandler::handleKnob (int command, const juce::uint8* body, int size)
{
    auto* device = target.getReplyDevice();
    // Reads the status when called, not here. It is narrower than the test in advance(), which
    // would also take a device in DEVICE_SYNC_STOPPING back to syncing.
    const auto waiting = [device] { return device != nullptr && device->getStatus() == WAITING_DEVICE_ANSWER; };

    // A single-bank model names the knob alone; a model with banks names the bank first.
    const bool banked = model.knobBanks > 1;
    // The value is the last byte needed, so one size check covers the bank and knob too. With the
    // payload at 8, a single-bank answer has the knob at 8 and the value at 9; a banked one has
    // bank 8, knob 9, value 10.
    const int valueByte = payloadByte + (banked ? 2 : 1);

    if (size > valueByte)
    {
        const int bank = banked ? body[payloadByte] : 0;
        const int knob = body[valueByte - 1];

        if (bank < model.knobBanks && knob < model.knobSlots)
        {
            target.storeKnob (command, bank, knob, body[valueByte]);
            target.knobRead (command, bank, knob);

            if (waiting())
                advance();
            return;
        }
    }

    // Reached by an answer that was too short or named a bank or knob outside the model's range;
    // nothing was stored.
    if (model.droppedAnswerMovesOn && waiting())
        advance();
}

void SequencerReplyHandler::handleChannelPreset (const juce::uint8* body, int size)
{
    if (size >= payloadByte + 4)
    {
        // A first byte of 0 selects the global row whatever the second byte says; otherwise the
        // second byte is the row. So 0, 5, 10, 33 stores program 33 for row 0, channel 10, while
        // 1, 3, 10, 33 stores it for row 3. Channels count from 1 here.
        const int row = body[payloadByte] == 0 ? 0 : body[payloadByte + 1];
        const int channel = body[payloadByte + 2];

        if (row < model.channelPresetRows && channel >= 1 && channel <= 16)
        {
            target.storeChannelPreset (row, channel, body[payloadByte + 3]);
            target.channelPresetRead (row, channel);
        }
    }

    // Every preset answer moves the sync on, even one naming a preset the controller cannot hold.
    auto* device = target.getReplyDevice();
    if (device != nullptr && device->getStatus() == WAITING_DEVICE_ANSWER)
        advance();
}

void SequencerReplyHandler::handleAddedNote (const juce::uint8* body)
{
    // Does no checks of its own: dispatch() has already confirmed the three bytes and the sequence
    // and step ranges.
    target.getReplySequencerPage().addControllerNote (body[payloadByte], body[payloadByte + 1], body[payloadByte + 2]);
}

void SequencerReplyHandler::handleSetting (int command, const juce::uint8* body, int size)
{
    if (size < payloadByte + 1)
        return;

    target.showSetting (command, body[payloadByte]);
    target.settingRead (command);
    advance();

    auto* device = target.getReplyDevice();
    if (! model.settingAnswerResumesUpload || device == nullptr)
        return;

    // advance() never touches the firmware statuses, so the one read here is still the upload's
    // own wait, which this answer ends.
    const auto status = device->getStatus();
    if (status == FIRMWARE_UPDATING_WAIT_RESPONSE || status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}

//==============================================================================
void SequencerReplyHandler::handle (const juce::MidiMessage& message)
{
    // Comes before the filters, so messages that are then ignored are logged as well.
    if (model.logsEachReply)
        juce::Logger::writeToLog (logName + " processIncomingMidi " + message.getDescription());

    // JUCE's data size leaves out the framing F0 and F7 bytes. A message of exactly payloadByte
    // bytes passes: it has a command and no payload.
    if (! message.isSysEx() || message.getSysExDataSize() < payloadByte)
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (! isModelHeader (body))
        return;

    const int command = body[commandByte];
    auto* device = target.getReplyDevice();

    // While the sync waits, only the answer to its request counts as one: a late answer to a request
    // already given up shows its value but must not be taken for the next request's.
    job = target.getReplySyncJob();
    // With no job, no device or no wait in progress, there is nothing to mistake the reply for, so
    // it counts as an answer and the job, if one exists, is kept.
    replyAnswers = job == nullptr || device == nullptr || device->getStatus() != WAITING_DEVICE_ANSWER || job->isAnswer (body, size);
    if (! replyAnswers)
        job = nullptr;

    // Nothing after the command: the controller acknowledges what it was sent.
    if (size == payloadByte && model.bareCommandAcknowledges)
    {
        advance();
        return;
    }

    // Tested ahead of the switch because it depends on the model: without preset rows the same
    // code goes through dispatch() like any other command.
    if (command == SequencerModel::channelPresetCode && model.channelPresetRows > 0)
    {
        handleChannelPreset (body, size);
        return;
    }

    dispatch (command, body, size, device);
}

void SequencerReplyHandler::dispatch (int command, const juce::uint8* body, int size, Device* device)
{
    // A bare command can arrive here when the model does not treat it as an acknowledgement, so
    // each case that reads the payload checks the size first. The note and control reports return
    // without advance(), as they answer no request.
    switch (command)
    {
        case Seq::productInformation:
            handleProductInformation (body, size);
            return;

        case Seq::knobCC:
        case Seq::knobChannel:
        case Seq::knobRangeLow:
        case Seq::knobRangeHigh:
            handleKnob (command, body, size);
            return;

        case Seq::seqAddNote:
            if (size == payloadByte + 3 && body[payloadByte] < Seq::numSequences && body[payloadByte + 1] < Seq::maxSteps)
                handleAddedNote (body);
            return;

        case Seq::seqAddVelocity:
        case Seq::seqNoteProp:
            return;

        // Rows count down from note 127, so note 60 is on row 67.
        case Seq::seqDeleteNote:
            // Removed without the grid's listener: the controller already knows.
            if (size == payloadByte + 3 && body[payloadByte] < Seq::numSequences && body[payloadByte + 1] < Seq::maxSteps)
                target.getReplySequencerPage().removeNote (body[payloadByte], 127 - body[payloadByte + 2],
                                                           (float) body[payloadByte + 1]);
            return;

        case Seq::seqLength:
        case Seq::seqSwing:
        case Seq::seqGateLen:
            // The length is checked before any byte is read: a short message has none to read.
            if (size != payloadByte + 2 || body[payloadByte] >= Seq::numSequences
                || (command == Seq::seqLength && body[payloadByte + 1] > Seq::maxSteps))
                return;

            // A length reported on its own notifies the control's listeners; swing and gate do
            // not, nor does the length inside a sequence header.
            target.getReplySequencerPage().updateGuiElement (command, body[payloadByte + 1], body[payloadByte],
                                                             command == Seq::seqLength ? juce::sendNotificationAsync
                                                                                       : juce::dontSendNotification);
            return;

        case Seq::seqInfo:
            handleSequenceInfo (body, size);
            return;

        case Seq::statusReport:
            // Only the tempo: a report is no answer to any request.
            if (size >= payloadByte + 1)
                target.handleStatusReport (body, size);
            return;

        case Seq::seqGetSetById:
            handleStepRecord (body, size);
            return;

        case Seq::bootloaderStatus:
            handleBootloaderStatus (body, size, device);
            return;

        case Seq::restoreSettings:
        case Seq::restoreFactory:
            // A controller without the restore commands sends no such answer: it reads as any other.
            if (! model.hasRestoreCommands)
            {
                handleSetting (command, body, size);
                return;
            }

            // The answer is the controller's word that the reset took place: the write's end, before the read it brings.
            ResetJob::answeredFor (device);
            if (device != nullptr)
                device->sync();
            return;

        default:
            handleSetting (command, body, size);
            return;
    }
}

void SequencerReplyHandler::handleProductInformation (const juce::uint8* body, int size)
{
    // Two versions of three bytes each. With the payload at 8 a full reply has 14 bytes; some
    // models accept a longer one.
    const int productReplySize = payloadByte + 6;
    const bool complete = model.productReplyExactSize ? size == productReplySize : size >= productReplySize;
    auto* environment = target.getReplyEnvironment();

    if (complete && environment != nullptr)
        environment->setDeviceFirmwareVersion (packVersion (body[payloadByte], body[payloadByte + 1], body[payloadByte + 2]),
                                               packVersion (body[payloadByte + 3], body[payloadByte + 4], body[payloadByte + 5]));
}

void SequencerReplyHandler::handleSequenceInfo (const juce::uint8* body, int size)
{
    // The length is a count and may equal maxSteps, unlike a step index, which must stay below it.
    if (size < payloadByte + 4 || body[payloadByte] >= Seq::numSequences || body[payloadByte + 1] > Seq::maxSteps)
    {
        advanceDropped();
        return;
    }

    const int seq = body[payloadByte], length = body[payloadByte + 1];

    // Only this answer tells a fetch how many steps to read; a note report never does.
    if (job != nullptr)
        job->sequenceInfoAnswered (seq, length);

    auto& page = target.getReplySequencerPage();
    // The payload order is sequence, length, gate, swing, so swing is read from the byte after
    // gate.
    page.updateGuiElement (SequencerModel::lengthCode, length, seq, juce::dontSendNotification);
    page.updateGuiElement (SequencerModel::swingCode, body[payloadByte + 3], seq, juce::dontSendNotification);
    page.updateGuiElement (SequencerModel::gateCode, body[payloadByte + 2], seq, juce::dontSendNotification);
    page.showAtBeat (seq, length);
    // Last, so the job has its step count and the page its values before the status lets the sync
    // continue.
    advance();
}

void SequencerReplyHandler::handleStepRecord (const juce::uint8* body, int size)
{
    // Sequence and step, then the ratchet where steps have one: an empty step's answer is no longer.
    const int leastSize = payloadByte + (model.stepsHaveRatchet ? 3 : 2);

    if (size < leastSize || body[payloadByte] >= Seq::numSequences || body[payloadByte + 1] >= Seq::maxSteps)
    {
        advanceDropped();
        return;
    }

    const int seq = body[payloadByte];
    // The page gets the record from its sequence byte on, without header or command.
    target.getReplySequencerPage().applyStepRecord (body + payloadByte, size - payloadByte);

    if (job != nullptr)
        job->stepAnswered (seq);

    advance();
}

void SequencerReplyHandler::handleBootloaderStatus (const juce::uint8* body, int size, Device* device)
{
    if (size < payloadByte + 1)
        return;

    if (job != nullptr)
        job->bootloaderReply = body[payloadByte];

    // Told even when the reply does not answer the sync, since this job is fetched separately from
    // the one handle() may have cleared.
    if (auto* bootloaderJob = target.getReplyBootloaderJob())
        bootloaderJob->bootloaderReply = body[payloadByte];

    if (device != nullptr)
    {
        advance();
        // advance() leaves this status alone, so the bootloader wait is ended here, after the
        // reply byte has been stored for the jobs.
        if (device->getStatus() == WAITING_BOOTLOADER_ANSWER)
            device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    }
}
bool SequencerReplyHandler::readTempoReport (const juce::uint8* body, int size, float& bpm, int payloadByte)
{
    constexpr int tempoReportKind = 4;
    constexpr int reportBufferSize = 32;

    const int packedLength = size - payloadByte;
    // Five bytes are the least that hold a report: the kind and a four-byte float. bpm is written
    // only on success, so after false the caller's value is unchanged.
    const int dataLength = SevenInEight::unpackedSize (packedLength);

    // The unpack buffer holds what a tempo report carries; anything longer is no tempo report.
    if (packedLength > 255 || dataLength < 5 || dataLength > reportBufferSize)
        return false;

    unsigned char data[reportBufferSize] = {};
    SevenInEight::unpack (body + payloadByte, packedLength, data, reportBufferSize);

    if (data[0] != tempoReportKind)
        return false;

    // Built byte by byte, so the result does not depend on the host's byte order; the casts keep
    // the shift by 24 out of the sign bit of an int. Bytes 00 00 F0 42 give 0x42F00000, which is
    // 120.0. The bits are then copied, not converted, into the float.
    const juce::uint32 bits = (juce::uint32) data[1] | ((juce::uint32) data[2] << 8) | ((juce::uint32) data[3] << 16)
                              | ((juce::uint32) data[4] << 24);
    std::memcpy (&bpm, &bits, sizeof (bpm));
    return true;
}
} // namespace Solvane
