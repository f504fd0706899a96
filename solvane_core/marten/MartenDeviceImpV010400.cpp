#include "MartenDeviceImpV010400.h"
#include "MartenBootloaderJobV010400.h"
#include "MartenModelV010400.h"
#include "MartenDescriptor.h"
#include "compact/CompactMidiHandler.h"

#include <cstring>

namespace Solvane
{
namespace
{
    using namespace ferrocast::widgets;
    using Seq = SequencerMessages;

    constexpr unsigned char martenHeader[] = { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40 };
    constexpr int commandByte = 7;
    constexpr int payloadByte = 8;
    constexpr int productReplySize = 14;
    constexpr int tempoReportKind = 4;
} // namespace

MartenDeviceImpV010400::MartenDeviceImpV010400 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "MartenDeviceImpV010400", "MARTEN")
{
}

MartenDeviceImpV010400::~MartenDeviceImpV010400()
{
    // The threads stop first; the sequencer page goes before the settings page.
    stopThreads();
    sequencerPage.reset();
}

//==============================================================================
const SequencerModel& MartenDeviceImpV010400::sequencerModel() const
{
    return martenSequencerModelV010400();
}

const CompactModel& MartenDeviceImpV010400::workerModel() const
{
    return martenWorkerModelV010400();
}

void MartenDeviceImpV010400::applySettingsDefaults (MartenDeviceSettingsV010400& page)
{
    page.setGuiDefaultValues (0);
}

void MartenDeviceImpV010400::copyWriteTables (SequencerSyncJob& job)
{
    std::copy (getSettingsPage().knobTable.begin(), getSettingsPage().knobTable.end(), job.knobTable.begin());
}

//==============================================================================
juce::MidiMessage MartenDeviceImpV010400::getDeviceStorePrmCmd()
{
    return MARTEN::Store (false);
}

//==============================================================================
void MartenDeviceImpV010400::requestBootloaderMode()
{
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        "Bootloader Mode...", true, std::make_unique<MartenBootloaderJobV010400> (environment, device, martenWorkerModelV010400()));
    bootloaderThread->launch();
}

void MartenDeviceImpV010400::stopBootloaderMode()
{
    stopThread (bootloaderThread, CompactWorkerThread::stopTimeoutMs);
}

void MartenDeviceImpV010400::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (MARTEN::ProductRequest(), "Product Info Request");
}

void MartenDeviceImpV010400::startFirmwareUpdate (const juce::String& path)
{
    MARTEN::Firmware::FileLocation = path;

    if (device != nullptr)
        device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);

    requestBootloaderMode();
}

//==============================================================================
void MartenDeviceImpV010400::advance()
{
    if (! replyAnswers)
        return;

    if (device == nullptr)
        return;

    const auto status = device->getStatus();
    if (status == DEVICE_SYNC_STOPPING || status == WAITING_DEVICE_ANSWER)
        device->setStatus (DEVICE_SYNCING);
}

void MartenDeviceImpV010400::handleStatusReport (const juce::uint8* body, int size)
{
    const int packedLength = size - payloadByte;
    const int dataLength = Knobwerk::CompactMidiHandler::unpackedSize (packedLength);

    // A report longer than the controller ever sends is no status report.
    if (packedLength > 255 || dataLength < 1 || dataLength > reportBufferSize)
        return;

    unsigned char data[reportBufferSize] = {};
    MARTEN::sysex_to_data (body + payloadByte, data, (unsigned char) packedLength);

    if (data[0] != tempoReportKind || dataLength < 5)
        return;

    float bpm = 0.0f;
    const juce::uint32 bits = (juce::uint32) data[1] | ((juce::uint32) data[2] << 8) | ((juce::uint32) data[3] << 16)
                              | ((juce::uint32) data[4] << 24);
    std::memcpy (&bpm, &bits, sizeof (bpm));
    getSettingsPage().showTempo (bpm);
}

void MartenDeviceImpV010400::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("MartenDeviceImpV010400 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx() || message.getSysExDataSize() < payloadByte)
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (std::memcmp (body, martenHeader, sizeof (martenHeader)) != 0)
        return;

    const int command = body[commandByte];

    // While the sync waits, only the answer to its request counts as one: a late answer to a request
    // already given up shows its value but must not be taken for the next request's.
    auto* job = getSyncJob();
    replyAnswers = job == nullptr || device == nullptr || device->getStatus() != WAITING_DEVICE_ANSWER || job->isAnswer (body, size);
    if (! replyAnswers)
        job = nullptr;

    switch (command)
    {
        case Seq::productInformation:
            if (size == productReplySize && environment != nullptr)
                environment->setDeviceFirmwareVersion (packVersion (body[8], body[9], body[10]),
                                                       packVersion (body[11], body[12], body[13]));
            return;

        case Seq::knobCC:
        case Seq::knobChannel:
        case Seq::knobRangeLow:
        case Seq::knobRangeHigh:
        {
            if (size < 10 || body[payloadByte] >= MartenDeviceSettingsV010400::numKnobs)
                return;

            const int slot = body[payloadByte];

            auto& settings = getSettingsPage();
            settings.knobTable[(size_t) (4 * slot + (command - Seq::knobCC))] = body[9];

            if (slot < MartenDeviceSettingsV010400::numKnobRows)
                settings.updateGuiElementValWithMidiCmd ((command << 8) | slot, body[9], juce::dontSendNotification);

            if (device != nullptr && device->getStatus() == WAITING_DEVICE_ANSWER)
                advance();
            return;
        }

        case Seq::seqAddNote:
        {
            if (size != 11 || body[8] >= Seq::numSequences || body[9] >= Seq::maxSteps)
                return;

            const int seq = body[8], step = body[9];
            auto& page = getSequencerPage();
            auto& grid = page.getGrid (seq);

            // The controller sends the note alone: it gets the step's ratchet, full velocity and the gate's length.
            int ratchet = 1;
            std::vector<int> onStep;
            grid.getNotesAt ((float) step, onStep);
            if (! onStep.empty())
                if (auto* other = grid.getNoteAt (onStep.front()))
                    ratchet = other->ratchet;

            page.addNote (seq, 127 - body[10], (float) step, ratchet, page.noteLengthFor (seq), 1.0f, Standard);
            page.showAtBeat (seq, step);
            return;
        }

        case Seq::seqAddVelocity:
        case Seq::seqNoteProp:
            return;

        case Seq::seqDeleteNote:
        {
            if (size == 11 && body[8] < Seq::numSequences && body[9] < Seq::maxSteps)
                getSequencerPage().removeNote (body[8], 127 - body[10], (float) body[9]);
            return;
        }

        case Seq::seqLength:
        case Seq::seqSwing:
        case Seq::seqGateLen:
        {
            // The length is checked before any byte is read: a short message has none to read.
            if (size != 10 || body[8] >= Seq::numSequences || (command == Seq::seqLength && body[9] > Seq::maxSteps))
                return;

            const int seq = body[8], value = body[9];

            getSequencerPage().updateGuiElement (command, value, seq,
                                                 command == Seq::seqLength ? juce::sendNotificationAsync : juce::dontSendNotification);
            return;
        }

        case Seq::seqInfo:
        {
            if (size < 12 || body[8] >= Seq::numSequences || body[9] > Seq::maxSteps)
                return;

            const int seq = body[8], length = body[9];

            if (job != nullptr)
                job->sequenceInfoAnswered (seq, length);

            auto& page = getSequencerPage();
            page.updateGuiElement (SequencerModel::lengthCode, length, seq, juce::dontSendNotification);
            page.updateGuiElement (SequencerModel::swingCode, body[11], seq, juce::dontSendNotification);
            page.updateGuiElement (SequencerModel::gateCode, body[10], seq, juce::dontSendNotification);
            page.showAtBeat (seq, length);
            advance();
            return;
        }

        case Seq::statusReport:
            // Only the tempo: a report is no answer to any request.
            if (size >= 9)
                handleStatusReport (body, size);
            return;

        case Seq::seqGetSetById:
        {
            if (size < 11 || body[8] >= Seq::numSequences || body[9] >= Seq::maxSteps)
                return;

            const int seq = body[8];
            processSystemExclusive (Seq::seqGetSetById, body + payloadByte, size - payloadByte, true);

            if (job != nullptr)
                job->stepAnswered (seq);

            advance();
            return;
        }

        case Seq::bootloaderStatus:
            if (size < 9)
                return;

            if (job != nullptr)
                job->bootloaderReply = body[8];

            if (bootloaderThread != nullptr)
                bootloaderThread->getJob().bootloaderReply = body[8];

            if (device != nullptr)
            {
                advance();
                if (device->getStatus() == WAITING_BOOTLOADER_ANSWER)
                    device->setStatus (FIRMWARE_BOOLOADER_REQUESTED);
            }
            return;

        case Seq::restoreSettings:
        case Seq::restoreFactory:
            if (device != nullptr)
                device->sync();
            return;

        default:
            if (size < 9)
                return;

            getSettingsPage().updateGuiElementValWithMidiCmd (command, body[8], juce::dontSendNotification);

            if (device != nullptr)
            {
                advance();
                const auto status = device->getStatus();
                if (status == FIRMWARE_UPDATING_WAIT_RESPONSE || status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE)
                    device->setStatus (FIRMWARE_UPDATING);
            }
            return;
    }
}

void MartenDeviceImpV010400::processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming)
{
    if (kind != Seq::seqGetSetById || data == nullptr)
        return;

    if (incoming)
        getSequencerPage().applyStepRecord (data, length);
}
} // namespace Solvane
