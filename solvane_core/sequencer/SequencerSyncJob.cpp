#include "SequencerSyncJob.h"
#include "compact/CompactWorkerThread.h"
#include "common/UserPrompts.h"

#include <algorithm>

namespace Solvane
{
namespace
{
    constexpr int extraProgressSteps = 10;
    constexpr int presetState = 7;
} // namespace

SequencerSyncJob::SequencerSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, const CompactModel& compactModel,
                                    const SequencerModel& model, bool read)
    : CompactWorkerJob (environmentToUse, deviceToUse, compactModel), sequencer (model), readMode (read)
{
    total = (int) sequencer.settingsCodes.size() + extraProgressSteps;
    periodMs = model.syncPeriodMs;
}

void SequencerSyncJob::readSingleSequence (int seq)
{
    singleSequence = true;
    state = 3;
    sequence = juce::jlimit (0, 7, seq);
    total = 1;
}

void SequencerSyncJob::writeSingleSequence (int seq)
{
    singleSequence = true;
    state = 3;
    sequence = juce::jlimit (0, 7, seq);
    total = 2;
}

void SequencerSyncJob::sequenceInfoAnswered (int seq, int controllerLength)
{
    if (seq < 0 || seq >= 8)
        return;

    records[(size_t) seq].answer = 1;
    records[(size_t) seq].controllerLength = (unsigned char) controllerLength;
}

void SequencerSyncJob::stepAnswered (int seq)
{
    if (seq >= 0 && seq < 8)
        records[(size_t) seq].answer = 1;
}

bool SequencerSyncJob::isAnswer (const juce::uint8* body, int size) const
{
    if (! lastRequest.isSysEx())
        return false;

    const auto* request = lastRequest.getSysExData();
    const int requestSize = lastRequest.getSysExDataSize();
    const int commandIndex = sequencer.messages.getCommandOffset();

    return body != nullptr && size >= requestSize && commandIndex < requestSize
           && std::equal (request + commandIndex, request + requestSize, body + commandIndex);
}

void SequencerSyncJob::ask (const juce::MidiMessage& request, const juce::String& description)
{
    lastRequest = request;
    send (request, description);
    device->setStatus (WAITING_DEVICE_ANSWER);

    // Each request waits its own full time before it is sent again.
    resendCounter = 0;
    awaitingAnswer = sequencer.reportsAnswers && state >= 1 && state != 3 && state != 4;
}

void SequencerSyncJob::endOfTables()
{
    resendCounter = 0;
    count = 0;

    if (readMode && ! sequencer.syncReadsSequences)
    {
        state = 6;
        return;
    }

    state = 3;
    total = 8;
}

int SequencerSyncJob::controlValue (int seq, int code) const
{
    const auto value = device->getGuiElementVal (seq + 1, code, false);
    return value.isString() ? value.toString().getIntValue() : (int) value;
}

void SequencerSyncJob::sequenceRead (int seq)
{
    if (onSequenceRead)
        onSequenceRead (seq);
}

void SequencerSyncJob::giveUp()
{
    incomplete = true;
    state = 6;
}

void SequencerSyncJob::finish()
{
    device->setStatus (DEVICE_READY);

    if (! readMode)
    {
        device->setUpdated (true);
        return;
    }

    device->setSynced (! incomplete && unanswered == 0);

    if (unanswered > 0 && ! incomplete)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Sync incomplete",
                                                "The " + juce::String (sequencer.word) + " left " + juce::String (unanswered)
                                                    + (unanswered == 1 ? " request" : " requests")
                                                    + " unanswered, so the editor may not show all of its settings. "
                                                      "Choose Device > Sync to read it again.",
                                                "OK");

    if (incomplete)
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Sync incomplete",
                                                "The " + juce::String (sequencer.word)
                                                    + " stopped answering before all of its sequences were read. "
                                                      "The editor may not show everything the controller holds: "
                                                      "choose Device > Sync to read it again.",
                                                "OK");
}

bool SequencerSyncJob::tick()
{
    if (device == nullptr)
        return false;

    const auto status = device->getStatus();

    if (status == WAITING_DEVICE_ANSWER)
    {
        // From the fifth waiting tick of 100 ms on; a shorter tick waits as long.
        // From the model's waiting tick on; a shorter tick waits as long.
        const int ownPeriod = sequencer.syncPeriodMs > 0 ? sequencer.syncPeriodMs : 100;
        const int resendAfter = juce::jmax (sequencer.resendAfterTicks,
                                            sequencer.resendAfterTicks * ownPeriod / CompactWorkerThread::getTickIntervalMs());
        if (resendCounter++ >= resendAfter)
            send (lastRequest, "Resend Request");
        return true;
    }

    if (status != DEVICE_SYNCING)
        return true;

    // Moved on without an answer: the hub's timeout gave up on this request.
    if (awaitingAnswer)
    {
        awaitingAnswer = false;
        ++unanswered;
    }

    // The pause after a sequence's information is waited out in ticks, so the message thread stays free.
    if (pauseTicks > 0)
    {
        --pauseTicks;
        return true;
    }

    const auto& m = sequencer.messages;

    switch (state)
    {
        case 0:
            if (! requestSent)
            {
                statusText = "Checking Device Status";
                bootloaderReply = 0xFF;
                ask (m.createMessage (SequencerMessages::bootloaderStatus, 0, true), "BootLoader Status");
                resendCounter = 0;
                requestSent = true;
            }
            else if (bootloaderReply == 0xFF)
            {
                resendCounter = 0;
                requestSent = false;

                if (--retries <= 0)
                {
                    device->setStatus (DEVICE_RECONNECT);
                    return false;
                }
            }
            else if (bootloaderReply == 0)
            {
                state = 1;
                device->setGlobalStatus (DEVICE_MODE_APPLICATION);
                retries = tries;
                resendCounter = 0;
                requestSent = false;
            }
            else
            {
                device->setStatus (DEVICE_IN_BOOTLOADER);
                device->setGlobalStatus (DEVICE_MODE_BOOTLOADER);
                return false;
            }
            break;

        case 1:
        {
            statusText = "Settings";
            const int command = sequencer.settingsCodes[(size_t) settingIndex];

            if (readMode)
                ask (m.createMessage ((unsigned char) command, 0, true), {});
            else
                send (m.createMessage ((unsigned char) command, (unsigned char) (int) device->getGuiElementVal (0, command, false), false), {});

            ++count;

            if (++settingIndex >= (int) sequencer.settingsCodes.size())
            {
                state = 2;
                total = 4 * sequencer.knobSlots;
                count = 0;
                resendCounter = 0;
            }
            break;
        }

        case 2:
        {
            statusText = "Programmable Knobs";
            const int perCommand = sequencer.knobSlots * sequencer.knobBanks;
            const int command = SequencerMessages::knobCC + knobIndex / perCommand;
            const int within = knobIndex % perCommand;
            const int bank = within % sequencer.knobBanks;
            const int slot = within / sequencer.knobBanks;
            const auto value = knobTable[(size_t) (32 * bank + 4 * slot + (command - SequencerMessages::knobCC))];

            // A single-bank model names the knob alone; a model with banks names the bank first.
            if (readMode)
                ask (sequencer.knobBanks > 1 ? m.createMessage ((unsigned char) command, { bank, slot })
                                             : m.createMessage ((unsigned char) command, { slot }),
                     "Programmable Knobs");
            else
                send (sequencer.knobBanks > 1 ? m.createMessage ((unsigned char) command, { bank, slot, value })
                                              : m.createMessage ((unsigned char) command, { slot, value }),
                      "Programmable Knobs");

            count = ++knobIndex;

            if (knobIndex >= 4 * perCommand)
            {
                if (sequencer.channelPresetRows > 0)
                {
                    state = presetState;
                    total = 16 * sequencer.channelPresetRows;
                    resendCounter = 0;
                    count = 0;
                }
                else
                {
                    endOfTables();
                }
            }
            break;
        }

        case presetState:
        {
            statusText = "Channel Sound Presets";
            const int row = presetIndex / 16, channel = presetIndex % 16;
            const int scope = row != 0 ? 1 : 0, seqByte = row != 0 ? row : 1;

            if (readMode)
                ask (m.createMessage (0x5E, { scope, seqByte, channel + 1 }), "Channel Sound Presets");
            else
                send (m.createMessage (0x5E, { scope, seqByte, channel + 1, channelPresets[(size_t) presetIndex] }),
                      "Channel Sound Presets");

            count = ++presetIndex;

            if (presetIndex >= 16 * sequencer.channelPresetRows)
                endOfTables();
            break;
        }

        case 3:
            if (! readMode)
            {
                const auto s = (unsigned char) sequence;
                statusText = "Seq " + juce::String (sequence + 1) + "/8";

                // A sequence the editor never read is not known: the controller keeps its own.
                if (writesSequence[(size_t) sequence])
                {
                    const int length = juce::jlimit (0, SequencerMessages::maxSteps, controlValue (sequence, SequencerModel::lengthCode));
                    const int gate = controlValue (sequence, SequencerModel::gateCode);
                    const int swing = controlValue (sequence, SequencerModel::swingCode);
                    records[(size_t) sequence].editorLength = (unsigned char) length;

                    statusText = "Clear Seq " + juce::String (sequence + 1);
                    send (m.EraseSequence (s, false), "Clear Seq " + juce::String (sequence + 1));
                    send (m.SeqInfo (s, (unsigned char) length, (unsigned char) gate, (unsigned char) swing, false),
                          "SeqInfo idx " + juce::String (sequence + 1));
                    pauseTicks = juce::jmax (1, writePauseMs / CompactWorkerThread::getTickIntervalMs());
                }
                else
                {
                    records[(size_t) sequence].editorLength = 0;
                }

                ++count;

                if (singleSequence || ++sequence > 7)
                {
                    step = 0;
                    if (! singleSequence)
                        sequence = 0;
                    state = 4;
                    retries = tries;
                    count = 0;
                    total = 0;
                    for (int i = singleSequence ? sequence : 0; i < (singleSequence ? sequence + 1 : 8); ++i)
                        total += records[(size_t) i].editorLength;
                }
                break;
            }

            if (! requestSent)
            {
                statusText = "Seq " + juce::String (sequence + 1) + "/8";
                records[(size_t) sequence].answer = 0xFF;
                ask (m.SeqInfo ((unsigned char) sequence, 0, 0, 0, true), "SeqInfo Request idx " + juce::String (sequence + 1));
                requestSent = true;
            }
            else if (records[(size_t) sequence].answer != 0xFF)
            {
                requestSent = false;
                ++count;

                if (singleSequence)
                {
                    // One sequence: its grid was emptied when the fetch started, the others stay as they are.
                    state = 4;
                    retries = tries;
                    step = 0;
                    count = 0;
                    total = records[(size_t) sequence].controllerLength;
                }
                else if (++sequence < 8)
                {
                    retries = tries;
                }
                else
                {
                    state = 4;
                    device->initPage (1);
                    retries = tries;
                    resendCounter = 0;
                    sequence = 0;
                    step = 0;
                    count = 0;
                    total = 0;
                    for (auto& r : records)
                        total += r.controllerLength;
                }
                return tick(); // an answer taken leaves its tick to the next request
            }
            else
            {
                requestSent = false;
                if (--retries <= 0)
                    giveUp();
            }
            break;

        case 4:
            if (! readMode)
            {
                if (sequence >= 8)
                {
                    state = 5;
                    break;
                }

                if (step >= records[(size_t) sequence].editorLength)
                {
                    step = 0;
                    ++sequence;
                    if (singleSequence)
                        state = 5;
                    break;
                }

                statusText = "Notes Seq " + juce::String (sequence + 1) + " step " + juce::String (step + 1);
                unsigned char record[25] = {};
                if (fillStepRecord)
                    fillStepRecord (sequence, step, record);

                send (m.SeqGetSetById ((unsigned char) sequence, (unsigned char) step, record[24], record,
                                       SequencerMessages::stepRecordNoteBytes, false),
                      "Get/Set Seq " + juce::String (sequence + 1) + " Step " + juce::String (step));
                ++step;
                ++count;
                break;
            }

            if (! requestSent)
            {
                if (sequence >= 8)
                {
                    state = 6;
                    break;
                }

                if (records[(size_t) sequence].controllerLength == 0)
                {
                    sequenceRead (sequence);
                    ++sequence;
                    if (singleSequence)
                        state = 6;
                    return tick(); // the next request goes out in this same tick
                }

                statusText = "Notes Seq " + juce::String (sequence + 1) + " step " + juce::String (step + 1);
                records[(size_t) sequence].answer = 0xFF;
                ask (m.SeqGetSetById ((unsigned char) sequence, (unsigned char) step, 0, nullptr, 0, true), "Get/Set By Id");
                requestSent = true;
            }
            else if (records[(size_t) sequence].answer != 0xFF)
            {
                ++count;
                requestSent = false;

                if (++step >= records[(size_t) sequence].controllerLength)
                {
                    sequenceRead (sequence);
                    ++sequence;
                    retries = tries;
                    step = 0;
                    if (singleSequence)
                        state = 6;
                }
                return tick(); // an answer taken leaves its tick to the next request
            }
            else
            {
                requestSent = false;
                if (--retries <= 0)
                    giveUp();
            }
            break;

        case 5:
            state = 6;
            break;

        default:
            finish();
            return false;
    }

    setProgress (count, total);
    return true;
}

void SequencerSyncJob::cancelled()
{
    cancelTransfer (readMode);
}
} // namespace Solvane
