#include "ErmineDeviceImpV010800.h"
#include "ErmineBootloaderJobV010800.h"
#include "ErmineModelV010800.h"
#include "ErmineDescriptor.h"
#include "compact/CompactMidiHandler.h"

#include <cmath>
#include <cstring>

namespace Solvane
{
namespace
{
    using namespace ferrocast::widgets;
    using Seq = SequencerMessages;
    using Cmd = ErmineProtocolV010800::DeviceSettingsMidiCmd;

    constexpr unsigned char ermineHeader[] = { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41 };
    constexpr int commandByte = 7;
    constexpr int payloadByte = 8;
    constexpr int productReplySize = 14;
    constexpr int tempoReportKind = 4;
} // namespace

ErmineDeviceImpV010800::ErmineDeviceImpV010800 (AppEnvironment* environmentToUse)
    : SequencerDeviceImp (environmentToUse, "ErmineDeviceImpV010800", "ERMINE")
{
}

//==============================================================================
const SequencerModel& ErmineDeviceImpV010800::sequencerModel() const
{
    return ermineSequencerModelV010800();
}

const CompactModel& ErmineDeviceImpV010800::workerModel() const
{
    return ermineWorkerModelV010800();
}

void ErmineDeviceImpV010800::applySettingsDefaults (ErmineDeviceSettingsV010800& page)
{
    page.setGuiDefaultValues();
}

void ErmineDeviceImpV010800::copyWriteTables (SequencerSyncJob& job)
{
    auto& settings = getSettingsPage();
    std::copy (settings.knobValues.begin(), settings.knobValues.end(), job.knobTable.begin());
    std::copy (settings.channelPresets.begin(), settings.channelPresets.end(), job.channelPresets.begin());
}

void ErmineDeviceImpV010800::wireSequencerPage (ErmineDeviceSeqV010800& page)
{
    page.onFetchSequence = [this] (int seq) { fetchSequence (seq); };
}

//==============================================================================
void ErmineDeviceImpV010800::fetchSequence (int seq)
{
    if (seq < 0 || seq >= SequencerPage::numSequences)
        return;

    syncThread.reset();
    getSequencerPage().forgetSequence (seq);
    syncThread = makeSyncThread (true, "Syncing...");
    getSyncJob()->readSingleSequence (seq);
    getSyncJob()->periodMs = 50;

    if (device != nullptr)
        device->setStatus (DEVICE_SYNCING);

    syncThread->launch();
}

void ErmineDeviceImpV010800::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Ermine::ProductRequest(), "Product Info Request");
}

void ErmineDeviceImpV010800::startFirmwareUpdate (const juce::String& path)
{
    Ermine::Firmware::FileLocation = path;

    bootloaderThread.reset();
    bootloaderThread = std::make_unique<CompactWorkerThread> (
        "Bootloader Mode...", true, std::make_unique<ErmineBootloaderJobV010800> (environment, device, ermineWorkerModelV010800()));
    bootloaderThread->launch();
}

void ErmineDeviceImpV010800::stopFirmwareUpdate()
{
    stopThread (bootloaderThread, CompactWorkerThread::destroyTimeoutMs);
}

//==============================================================================
void ErmineDeviceImpV010800::advance()
{
    if (! replyAnswers)
        return;

    if (auto* job = getSyncJob())
        job->answered();

    if (device == nullptr)
        return;

    const auto status = device->getStatus();
    if (status == DEVICE_SYNC_STOPPING || status == WAITING_DEVICE_ANSWER)
        device->setStatus (DEVICE_SYNCING);
}

void ErmineDeviceImpV010800::handleStatusReport (const juce::uint8* body, int size)
{
    const int packedLength = size - payloadByte;
    const int dataLength = Knobwerk::CompactMidiHandler::unpackedSize (packedLength);

    // The unpack buffer holds what a tempo report carries; anything longer is no tempo report.
    if (packedLength > 255 || dataLength < 5 || dataLength > reportBufferSize)
        return;

    unsigned char data[reportBufferSize + 8] = {};
    Ermine::sysex_to_data (body + payloadByte, data, (unsigned char) packedLength);

    if (data[0] != tempoReportKind)
        return;

    float bpm = 0.0f;
    const juce::uint32 bits = (juce::uint32) data[1] | ((juce::uint32) data[2] << 8) | ((juce::uint32) data[3] << 16)
                              | ((juce::uint32) data[4] << 24);
    std::memcpy (&bpm, &bits, sizeof (bpm));

    if (! std::isfinite (bpm) || std::abs (bpm) > 1.0e9f)
        return;

    getSettingsPage().updateGuiElementValWithMidiCmd (Cmd::Status_Status_BPM, (unsigned char) ((long long) bpm & 0xFF),
                                                      juce::sendNotificationAsync);
}

void ErmineDeviceImpV010800::processIncomingMidi (juce::MidiMessage& message)
{
    if (! message.isSysEx() || message.getSysExDataSize() < payloadByte)
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    if (std::memcmp (body, ermineHeader, sizeof (ermineHeader)) != 0)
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
            if (size >= productReplySize && environment != nullptr)
                environment->setDeviceFirmwareVersion (body[8] << 16 | body[9] << 8 | body[10], body[11] << 16 | body[12] << 8 | body[13]);
            return;

        case Seq::knobCC:
        case Seq::knobChannel:
        case Seq::knobRangeLow:
        case Seq::knobRangeHigh:
        {
            if (size >= 11 && body[8] <= 1 && body[9] <= 7)
            {
                const int bank = body[8], knob = body[9];
                auto& settings = getSettingsPage();
                settings.knobValues[(size_t) (bank * 32 + knob * 4 + (command - Seq::knobCC))] = body[10];

                if (knob < ErmineDeviceSettingsV010800::numKnobColumns && bank == settings.getGuiElemMidiValue (Cmd::Program_CCBank))
                    settings.updateGuiElementValWithMidiCmd (command << 8 | knob, body[10], juce::dontSendNotification);
            }

            if (device != nullptr && device->getStatus() == WAITING_DEVICE_ANSWER)
                advance();
            return;
        }

        case Cmd::Channel_Preset:
        {
            if (size >= 12)
            {
                const int set = body[8] == 0 ? 0 : body[9];
                const int channel = body[10];

                if (set <= 8 && channel >= 1 && channel <= 16)
                {
                    auto& settings = getSettingsPage();
                    settings.channelPresets[(size_t) (set * 16 + channel - 1)] = body[11];
                    settings.updateGuiElementValWithMidiCmd (Cmd::Channel_Preset, body[11], juce::dontSendNotification);
                }
            }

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
            page.addNote (seq, 127 - body[10], (float) step, 1, page.noteLengthFor (seq), 1.0f, Standard);
            page.showAtBeat (seq, step);
            return;
        }

        case Seq::seqAddVelocity:
        case Seq::seqNoteProp:
            return;

        case Seq::seqDeleteNote:
            // Removed without the grid's listener: the controller already knows.
            if (size == 11 && body[8] < Seq::numSequences && body[9] < Seq::maxSteps)
                getSequencerPage().removeNote (body[8], 127 - body[10], (float) body[9]);
            return;

        case Seq::seqLength:
        case Seq::seqSwing:
        case Seq::seqGateLen:
        {
            if (size != 10 || body[8] >= Seq::numSequences || (command == Seq::seqLength && body[9] > Seq::maxSteps))
                return;

            getSequencerPage().updateGuiElement (command, body[9], body[8],
                                                 command == Seq::seqLength ? juce::sendNotificationAsync : juce::dontSendNotification);
            return;
        }

        case Seq::seqInfo:
        {
            if (size >= 12 && body[8] < Seq::numSequences && body[9] <= Seq::maxSteps)
            {
                const int seq = body[8], length = body[9];

                // Only this answer tells a fetch how many steps to read; a note report never does.
                if (job != nullptr)
                    job->sequenceInfoAnswered (seq, length);

                auto& page = getSequencerPage();
                page.updateGuiElement (SequencerModel::lengthCode, length, seq, juce::dontSendNotification);
                page.updateGuiElement (SequencerModel::swingCode, body[11], seq, juce::dontSendNotification);
                page.updateGuiElement (SequencerModel::gateCode, body[10], seq, juce::dontSendNotification);
                page.showAtBeat (seq, length);
            }

            advance();
            return;
        }

        case Seq::statusReport:
            if (size >= 9)
                handleStatusReport (body, size);
            return;

        case Seq::seqGetSetById:
        {
            if (size >= 11 && body[8] < Seq::numSequences && body[9] < Seq::maxSteps)
            {
                processSystemExclusive (Seq::seqGetSetById, body + payloadByte, size - payloadByte, true);

                if (job != nullptr)
                    job->stepAnswered (body[8]);
            }

            // Even a short one is an answer: the waiting request is not asked again.
            advance();
            return;
        }

        case Seq::bootloaderStatus:
            if (size < 9)
                return;

            if (job != nullptr)
                job->bootloaderReply = body[8];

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
            advance();
            return;
    }
}

void ErmineDeviceImpV010800::processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming)
{
    if (kind != Seq::seqGetSetById || data == nullptr)
        return;

    // Step records for writing are filled by the sync job through the page itself.
    if (incoming)
        getSequencerPage().applyStepRecord (data, length);
}
} // namespace Solvane
