#include "SequencerSyncJob.h"
#include "compact/CompactWorkerThread.h"
#include "common/BootloaderWriteGuard.h"
#include "common/ModelName.h"
#include "common/SyncEnding.h"
#include "common/UserPrompts.h"

#include <algorithm>

namespace Solvane
{
SequencerSyncJob::SequencerSyncJob (AppEnvironment* environmentToUse, Device* deviceToUse, const CompactModel& compactModel,
                                    const SequencerModel& model, bool read)
    : CompactWorkerJob (environmentToUse, deviceToUse, compactModel), sequencer (model), readMode (read)
{
    periodMs = model.syncPeriodMs;
}

void SequencerSyncJob::readSingleSequence (int seq)
{
    singleSequence = true;
    stage = Stage::sequenceInfo;
    sequence = single = juce::jlimit (0, 7, seq);
}

void SequencerSyncJob::writeSingleSequence (int seq)
{
    singleSequence = true;
    stage = Stage::sequenceInfo;
    sequence = single = juce::jlimit (0, 7, seq);
}

int SequencerSyncJob::stepsSent() const noexcept
{
    const int length = records[(size_t) single].editorLength;
    switch (stage)
    {
        case Stage::steps:          return sequence == single ? juce::jmin (step, length) : length;
        case Stage::restAfterWrite:
        case Stage::finish:         return length;
        default:                    return 0;
    }
}

void SequencerSyncJob::sequenceInfoAnswered (int seq, int controllerLength)
{
    if (seq < 0 || seq >= 8)
        return;

    if (readMode && device != nullptr)
        SyncEnding::valueRead (*device);
    records[(size_t) seq].answer = 1;
    records[(size_t) seq].controllerLength = (unsigned char) controllerLength;
}

void SequencerSyncJob::stepAnswered (int seq)
{
    if (seq < 0 || seq >= 8)
        return;

    if (readMode && device != nullptr)
        SyncEnding::valueRead (*device);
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

    // Only the tables' requests are counted when given up; the status and sequence requests have their own tries.
    awaitingAnswer = stage == Stage::settings || stage == Stage::knobs || stage == Stage::channelPresets;
    askedStage = stage;
    timeoutsAtAsk = device->getAnswerTimeouts();
}

void SequencerSyncJob::endOfTables()
{
    resendCounter = 0;

    if (readMode && ! sequencer.syncReadsSequences)
    {
        stage = Stage::finish;
        return;
    }

    stage = Stage::sequenceInfo;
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

void SequencerSyncJob::giveUp (const juce::String& whatIsUnread)
{
    incomplete = true;
    unread = whatIsUnread;
    stage = Stage::finish;
}

bool SequencerSyncJob::takeAnswer()
{
    requestSent = false;

    if (records[(size_t) sequence].answer == 0xFF)
    {
        if (--retries <= 0)
            giveUp (stage == Stage::steps ? "sequence " + juce::String (sequence + 1) + " from step " + juce::String (step + 1)
                                                + " and everything after it"
                                          : "the information of sequence " + juce::String (sequence + 1) + " and everything after it");
        return false;
    }

    ++doneUnits;
    return true;
}

void SequencerSyncJob::finish()
{
    device->setStatus (DEVICE_READY);

    // The run is over: a write has sent all it had to, a read has asked everything.
    if (! incomplete)
        progress = 1.0;

    if (! readMode)
    {
        device->setUpdated (true);
        if (singleSequence && onSequenceWritten)
            onSequenceWritten (single, stepsSent(), records[(size_t) single].editorLength, true, {});

        if (! singleSequence && leftOutMessage.isNotEmpty())
        {
            juce::Logger::writeToLog ("Load Project: " + leftOutMessage.replace ("\n\n", " ").replace ("\n", "; "));
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Load Project", leftOutMessage, "OK");
        }
        return;
    }

    SyncEnding::Shortfall shortfall;
    shortfall.unanswered = getUnanswered();
    shortfall.stoppedAnswering = incomplete;
    shortfall.unread = unreadParts();
    SyncEnding::finish (*device, shortfall, "SequencerSyncJob");
}

juce::StringArray SequencerSyncJob::unreadParts() const
{
    juce::StringArray parts;
    if (! readMode)
        return parts;

    if (unansweredSettings > 0)
        parts.add (SyncEnding::counted (unansweredSettings, "setting", "settings"));
    if (unansweredKnobs > 0)
        parts.add (SyncEnding::counted (unansweredKnobs, "programmable-knob value", "programmable-knob values"));
    if (unansweredPresets > 0)
        parts.add (SyncEnding::counted (unansweredPresets, "channel sound preset", "channel sound presets"));
    if (incomplete)
        parts.add (unread);
    return parts;
}

juce::String SequencerSyncJob::describeUnread() const
{
    return SyncEnding::listed (unreadParts());
}

void SequencerSyncJob::resendWhenDue()
{
    // resendAfterTicks counts ticks of the model's own period, the shared 100 ms when it has none: the request
    // goes out again on the waiting tick after those (the fifth of 100 ms after four), once; after that the
    // hub's time-out decides. This job's own tick (a single sequence's fetch runs slower than a sync, a test
    // faster) counts as many of them as make the same wait.
    if (sequencer.resendAfterTicks <= 0 || resendCounter < 0)
        return;

    const int ownPeriod = sequencer.syncPeriodMs > 0 ? sequencer.syncPeriodMs : CompactWorkerThread::defaultTickIntervalMs;
    const int resendAfter = juce::jmax (1, sequencer.resendAfterTicks * ownPeriod / juce::jmax (1, getTickIntervalMs()));
    if (resendCounter++ >= resendAfter)
    {
        send (lastRequest, "Resend Request");
        resendCounter = -1; // this request has had its one re-send
    }
}

bool SequencerSyncJob::tick()
{
    if (device == nullptr)
        return false;

    if (! planMade)
        makePlan();

    // A tick that waits (for an answer, or through a pause) shows the progress too: a pause's ticks move the bar.
    if (readyForStage())
    {
        switch (runStage())
        {
            case After::nextTick: break;
            case After::sameTick: return tick();
            case After::end:      return false;
        }
    }

    showProgress();
    return true;
}

void SequencerSyncJob::makePlan()
{
    planMade = true;
    for (int seq = 0; seq < 8; ++seq)
        plannedLengths[(size_t) seq] = readMode || writesSequence[(size_t) seq]
                                           ? juce::jlimit (0, SequencerMessages::maxSteps, controlValue (seq, SequencerModel::lengthCode))
                                           : 0;
}

void SequencerSyncJob::replanLength (int seq, int length)
{
    auto& planned = plannedLengths[(size_t) seq];
    if (planned == length)
        return;

    doneAtReplan = doneUnits;
    progressAtReplan = progress;
    planned = length;
}

int SequencerSyncJob::pauseTicksAfterHeader() const
{
    return juce::jmax (1, writePauseMs / CompactWorkerThread::getTickIntervalMs());
}

int SequencerSyncJob::headerUnits() const
{
    if (readMode)
        return 1;
    return sequencer.writesSequencesWhole ? 2 : 1 + pauseTicksAfterHeader(); // the erase and the header, or the header and its pause
}

int SequencerSyncJob::plannedUnits() const
{
    // A write's ticks after each sequence's steps and before its end count too: they write (an erase, the store).
    const int closingTicks = readMode ? 0 : sequencer.writesSequencesWhole ? (singleSequence ? 0 : 1) : (singleSequence ? 1 : 2);
    const int afterSequence = readMode ? 0 : 1;

    if (singleSequence)
        return headerUnits() + plannedLengths[(size_t) single] + afterSequence + closingTicks;

    int units = 1 + (int) sequencer.settingsCodes.size() + 4 * sequencer.knobSlots * sequencer.knobBanks + 16 * sequencer.channelPresetRows;
    if (readMode && ! sequencer.syncReadsSequences)
        return units;

    for (int seq = 0; seq < 8; ++seq)
    {
        if (readMode || writesSequence[(size_t) seq])
            units += headerUnits() + plannedLengths[(size_t) seq] + afterSequence;
        else if (! sequencer.writesSequencesWhole)
            units += 2; // its header's tick and its steps' tick, which write nothing
    }
    return units + closingTicks;
}

void SequencerSyncJob::showProgress()
{
    const int left = plannedUnits() - doneAtReplan;
    const double part = left > 0 ? juce::jlimit (0.0, 1.0, (double) (doneUnits - doneAtReplan) / (double) left) : 1.0;
    progress = juce::jmax (progress, progressAtReplan + (1.0 - progressAtReplan) * part);
}

bool SequencerSyncJob::readyForStage()
{
    const auto status = device->getStatus();

    if (status == WAITING_DEVICE_ANSWER)
    {
        resendWhenDue();
        return false;
    }

    if (status != DEVICE_SYNCING)
        return false;

    takeTableAnswer();

    // The pause after a sequence's information is waited out in ticks, so the message thread stays free.
    if (pauseTicks > 0)
    {
        --pauseTicks;
        ++doneUnits;
        return false;
    }

    return true;
}

void SequencerSyncJob::takeTableAnswer()
{
    if (device == nullptr || ! awaitingAnswer || device->getStatus() != DEVICE_SYNCING)
        return;

    // Moved on by the hub's time-out rather than an answer: this request's value went unread.
    awaitingAnswer = false;
    if (device->getAnswerTimeouts() != timeoutsAtAsk)
        ++(askedStage == Stage::knobs ? unansweredKnobs : askedStage == Stage::channelPresets ? unansweredPresets : unansweredSettings);
    else
        SyncEnding::valueRead (*device);
}

SequencerSyncJob::After SequencerSyncJob::runStage()
{
    switch (stage)
    {
        case Stage::checkStatus:    return checkStatus();
        case Stage::settings:       return transferSettings();
        case Stage::knobs:          return transferKnobs();
        case Stage::channelPresets: return transferChannelPresets();
        case Stage::sequenceInfo:   return readMode ? readSequenceInfo() : writeSequenceInfo();
        case Stage::steps:          return readMode ? readSteps() : writeSteps();
        case Stage::restAfterWrite: return restAfterWrite();
        case Stage::finish:         break;
    }

    finish();
    return After::end;
}

SequencerSyncJob::After SequencerSyncJob::checkStatus()
{
    if (! requestSent)
    {
        statusText = "Checking Device Status";
        bootloaderReply = 0xFF;
        ask (sequencer.messages.createMessage (SequencerMessages::bootloaderStatus, 0, true), "BootLoader Status");
        resendCounter = 0;
        requestSent = true;
        return After::nextTick;
    }

    if (bootloaderReply == 0xFF)
    {
        // The hub's timeout moved on without an answer: ask again while tries are left.
        resendCounter = 0;
        requestSent = false;

        if (--retries > 0)
            return After::nextTick;

        // A write that never had its status answered has written nothing: it says so, not just ends.
        if (! readMode)
            SyncEnding::writeFoundSilent (*device, "Loading");
        device->setStatus (DEVICE_RECONNECT);
        return After::end;
    }

    if (bootloaderReply != 0)
    {
        device->setStatus (DEVICE_IN_BOOTLOADER);
        device->setGlobalStatus (DEVICE_MODE_BOOTLOADER);

        // A load found it there before its first write: it ends having written nothing, and says why.
        if (! readMode)
            BootloaderWriteGuard::report (*device, environment, "Loading", getWritesAtStart());
        return After::end;
    }

    stage = Stage::settings;
    ++doneUnits;
    device->setGlobalStatus (DEVICE_MODE_APPLICATION);
    retries = tries;
    resendCounter = 0;
    requestSent = false;
    return After::nextTick;
}

SequencerSyncJob::After SequencerSyncJob::transferSettings()
{
    const auto& m = sequencer.messages;
    statusText = "Settings";
    const int entry = sequencer.settingsCodes[(size_t) settingIndex];
    const bool knob = entry >= 0x100; // a knob parameter: command << 8 | slot
    const auto command = (unsigned char) (knob ? entry >> 8 : entry);
    const int slot = entry & 0xFF;

    if (readMode)
    {
        ask (knob ? m.createMessage (command, { slot }) : m.createMessage (command, 0, true), {});
    }
    else
    {
        // A value the page does not have (one never read) is not written: a made-up 0 would overwrite the controller's.
        const auto value = writesSetting == nullptr || writesSetting (entry) ? device->getGuiElementVal (0, entry, false) : juce::var();
        if (! value.isVoid())
            send (knob ? m.createMessage (command, { slot, (int) value }) : m.createMessage (command, (unsigned char) (int) value, false), {});
    }

    ++doneUnits;

    if (++settingIndex >= (int) sequencer.settingsCodes.size())
    {
        // A model without programmable knobs goes on to what follows them.
        if (sequencer.knobSlots > 0)
        {
            stage = Stage::knobs;
            resendCounter = 0;
        }
        else
        {
            afterKnobs();
        }
    }

    return After::nextTick;
}

SequencerSyncJob::After SequencerSyncJob::transferKnobs()
{
    const auto& m = sequencer.messages;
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
    else if (writesKnob == nullptr || writesKnob (command, bank, slot))
        send (sequencer.knobBanks > 1 ? m.createMessage ((unsigned char) command, { bank, slot, value })
                                      : m.createMessage ((unsigned char) command, { slot, value }),
              "Programmable Knobs");

    ++knobIndex;
    ++doneUnits;

    if (knobIndex < 4 * perCommand)
        return After::nextTick;

    afterKnobs();
    return After::nextTick;
}

void SequencerSyncJob::afterKnobs()
{
    if (sequencer.channelPresetRows > 0)
    {
        stage = Stage::channelPresets;
        resendCounter = 0;
    }
    else
    {
        endOfTables();
    }
}

SequencerSyncJob::After SequencerSyncJob::transferChannelPresets()
{
    const auto& m = sequencer.messages;
    statusText = "Channel Sound Presets";
    const int row = presetIndex / 16, channel = presetIndex % 16;
    const int scope = row != 0 ? 1 : 0, seqByte = row != 0 ? row : 1;

    if (readMode)
        ask (m.createMessage (0x5E, { scope, seqByte, channel + 1 }), "Channel Sound Presets");
    else if (writesChannelPreset == nullptr || writesChannelPreset (row, channel + 1))
        send (m.createMessage (0x5E, { scope, seqByte, channel + 1, channelPresets[(size_t) presetIndex] }),
              "Channel Sound Presets");

    ++presetIndex;
    ++doneUnits;

    if (presetIndex >= 16 * sequencer.channelPresetRows)
        endOfTables();

    return After::nextTick;
}

SequencerSyncJob::After SequencerSyncJob::writeSequenceInfo()
{
    if (sequencer.writesSequencesWhole)
        return writeSequenceWhole();

    const auto& m = sequencer.messages;
    const auto s = (unsigned char) sequence;
    statusText = "Seq " + juce::String (sequence + 1) + "/8";

    // A sequence the editor never read is not known: the controller keeps its own.
    if (writesSequence[(size_t) sequence])
    {
        const int length = juce::jlimit (0, SequencerMessages::maxSteps, controlValue (sequence, SequencerModel::lengthCode));
        const int gate = controlValue (sequence, SequencerModel::gateCode);
        const int swing = controlValue (sequence, SequencerModel::swingCode);
        records[(size_t) sequence].editorLength = (unsigned char) length;
        replanLength (sequence, length);

        if (! sequencer.erasesBeforeSteps)
            eraseSequence();
        singleInfoSent = singleSequence;
        send (m.SeqInfo (s, (unsigned char) length, (unsigned char) gate, (unsigned char) swing, false),
              "SeqInfo idx " + juce::String (sequence + 1));
        pauseTicks = pauseTicksAfterHeader();
    }
    else
    {
        records[(size_t) sequence].editorLength = 0;
    }

    ++doneUnits;

    if (singleSequence || ++sequence > 7)
    {
        step = 0;
        if (! singleSequence)
            sequence = 0;
        stage = Stage::steps;
        retries = tries;
    }

    return After::nextTick;
}

SequencerSyncJob::After SequencerSyncJob::writeSequenceWhole()
{
    // A sequence the editor never read is passed over: the controller keeps its own.
    while (! singleSequence && sequence < 8 && ! writesSequence[(size_t) sequence])
        ++sequence;

    if (sequence >= 8)
    {
        stage = Stage::finish; // this tick sent nothing: it is the quiet one before the end
        ++doneUnits;
        return After::nextTick;
    }

    auto& record = records[(size_t) sequence];

    if (! eraseSent)
    {
        record.editorLength = (unsigned char) juce::jlimit (0, SequencerMessages::maxSteps, controlValue (sequence, SequencerModel::lengthCode));
        replanLength (sequence, record.editorLength);
        eraseSequence();
        eraseSent = true;
        singleInfoSent = singleSequence;
        return After::nextTick;
    }

    eraseSent = false;
    statusText = "Seq " + juce::String (sequence + 1) + "/8";
    send (sequencer.messages.SeqInfo ((unsigned char) sequence, record.editorLength,
                                      (unsigned char) controlValue (sequence, SequencerModel::gateCode),
                                      (unsigned char) controlValue (sequence, SequencerModel::swingCode), false),
          "SeqInfo idx " + juce::String (sequence + 1));
    doneUnits += 2;
    stage = Stage::steps;
    step = 0;
    return After::nextTick;
}

void SequencerSyncJob::eraseSequence()
{
    statusText = "Clear Seq " + juce::String (sequence + 1);
    send (sequencer.messages.EraseSequence ((unsigned char) sequence, false), "Clear Seq " + juce::String (sequence + 1));
}

SequencerSyncJob::After SequencerSyncJob::readSequenceInfo()
{
    if (! requestSent)
    {
        // A single sequence is fetched by a tab, which says what it reads; a sync counts the eight.
        statusText = singleSequence ? juce::String ("Get Sequencer Steps") : "Seq " + juce::String (sequence + 1) + "/8";
        records[(size_t) sequence].answer = 0xFF;
        ask (sequencer.messages.SeqInfo ((unsigned char) sequence, 0, 0, 0, true), "SeqInfo Request idx " + juce::String (sequence + 1));
        requestSent = true;
        return After::nextTick;
    }

    if (! takeAnswer())
        return After::nextTick;

    replanLength (sequence, records[(size_t) sequence].controllerLength);

    if (singleSequence)
    {
        // One sequence: its grid was emptied when the fetch started, the others stay as they are.
        stage = Stage::steps;
        retries = tries;
        step = 0;
    }
    else if (++sequence < 8)
    {
        retries = tries;
    }
    else
    {
        stage = Stage::steps;
        device->initPage (1);
        retries = tries;
        resendCounter = 0;
        sequence = 0;
        step = 0;
    }

    return afterAnswerTaken(); // an answer taken leaves its tick to the next request where the model allows
}

SequencerSyncJob::After SequencerSyncJob::writeSteps()
{
    ++doneUnits; // each tick of this stage writes, or passes a sequence

    if (sequence >= 8)
    {
        stage = Stage::restAfterWrite;
        return After::nextTick;
    }

    // The erase and the first step record of a sequence share a tick; a sequence of no steps is only erased.
    if (sequencer.erasesBeforeSteps && step == 0 && writesSequence[(size_t) sequence])
        eraseSequence();

    if (step >= records[(size_t) sequence].editorLength)
    {
        step = 0;
        ++sequence;
        if (sequencer.writesSequencesWhole)
            stage = singleSequence ? Stage::finish : Stage::sequenceInfo; // this tick sent nothing: no rest needed
        else if (singleSequence)
            stage = Stage::restAfterWrite;
        return After::nextTick;
    }

    statusText = "Notes Seq " + juce::String (sequence + 1) + " step " + juce::String (step + 1);
    unsigned char record[25] = {};
    if (fillStepRecord)
        fillStepRecord (sequence, step, record);

    const auto description = "Get/Set Seq " + juce::String (sequence + 1) + " Step " + juce::String (step);

    if (sequencer.stepsHaveRatchet)
    {
        const auto ratchet = record[24] != 0 ? record[24] : (unsigned char) sequencer.emptyStepRatchet;
        send (sequencer.messages.SeqGetSetById ((unsigned char) sequence, (unsigned char) step, ratchet, record,
                                                SequencerMessages::stepRecordNoteBytes, false),
              description);
    }
    else
    {
        // Sequence and step, then the notes at once: the record has no ratchet to carry.
        unsigned char data[2 + SequencerMessages::stepRecordNoteBytes] = { (unsigned char) sequence, (unsigned char) step };
        std::copy (record, record + SequencerMessages::stepRecordNoteBytes, data + 2);
        send (sequencer.messages.createMessage (SequencerMessages::seqGetSetById, data, (int) sizeof (data)), description);
    }
    ++step;
    return After::nextTick;
}

SequencerSyncJob::After SequencerSyncJob::readSteps()
{
    if (! requestSent)
    {
        if (sequence >= 8)
        {
            stage = Stage::finish;
            return After::nextTick;
        }

        if (records[(size_t) sequence].controllerLength == 0)
        {
            sequenceRead (sequence);
            ++sequence;
            if (singleSequence)
                stage = Stage::finish;
            return afterAnswerTaken(); // the next request goes out in this same tick where the model allows
        }

        statusText = "Notes Seq " + juce::String (sequence + 1) + " step " + juce::String (step + 1);
        records[(size_t) sequence].answer = 0xFF;
        // A fetch names the step it asks for in the monitor, counted from 1 as the window shows it.
        const auto description = singleSequence ? "Get/Set By Id, Notes Seq " + juce::String (sequence + 1) + " step " + juce::String (step + 1)
                                                : juce::String ("Get/Set By Id");
        ask (sequencer.messages.SeqGetSetById ((unsigned char) sequence, (unsigned char) step, 0, nullptr, 0, true), description);
        requestSent = true;
        return After::nextTick;
    }

    if (! takeAnswer())
        return After::nextTick;

    if (++step >= records[(size_t) sequence].controllerLength)
    {
        sequenceRead (sequence);
        ++sequence;
        retries = tries;
        step = 0;
        if (singleSequence)
            stage = Stage::finish;
    }

    return afterAnswerTaken(); // an answer taken leaves its tick to the next request where the model allows
}

SequencerSyncJob::After SequencerSyncJob::restAfterWrite()
{
    // One quiet tick after a write's last message before the device is told it is ready.
    if (! readMode && ! singleSequence && sequencer.storesAfterLoad)
        send (sequencer.messages.createMessage (SequencerMessages::store, 0, true), "Store");
    ++doneUnits;

    stage = Stage::finish;
    return After::nextTick;
}

void SequencerSyncJob::cancelled()
{
    // An answer already in counts as read, though no pass took it.
    takeTableAnswer();
    cancelTransfer (readMode);

    if (! readMode && singleSequence && onSequenceWritten)
        onSequenceWritten (single, stepsSent(), records[(size_t) single].editorLength, singleInfoSent, getCutCause());
}

juce::String SequencerSyncJob::describeStepsStopped (int sent, int total)
{
    const auto of = " of " + juce::String (total);
    if (sent <= 0)
        return "at step 1" + of + ", before any step went out: the controller holds none of them";

    if (sent >= total)
        return "after its last step went out: the controller holds at most those " + juce::String (total) + " steps";

    return "at step " + juce::String (sent + 1) + of + ": the controller holds at most the steps before it";
}

juce::String SequencerSyncJob::describeNotesSent (int notes)
{
    // Nothing answers a step record: the notes went out, and whether the controller took them is not known.
    if (notes <= 0)
        return "None of its notes were sent to the controller.";

    return notes == 1 ? juce::String ("The other one was sent to the controller.")
                      : "The other " + juce::String (notes) + " were sent to the controller.";
}

juce::String SequencerSyncJob::describeCancel() const
{
    const auto seqName = "sequence " + juce::String (single + 1);

    if (readMode && singleSequence)
        return "Reading " + seqName
               + (stage == Stage::steps ? " stopped at step " + juce::String (step + 1) + " of "
                                              + juce::String (records[(size_t) single].controllerLength)
                                              + ": the tab shows the steps read before it."
                                        : " stopped before its steps were read: the tab shows none of them.")
               + " Choose the tab again to read it whole.";

    if (readMode)
        return device != nullptr ? SyncEnding::describeCancel (*device) : juce::String();

    if (singleSequence)
        return "Writing " + seqName + " stopped " + describeStepsStopped (stepsSent(), records[(size_t) single].editorLength) + ".";

    // A whole load: where it stopped, in the order it writes.
    juce::String where = "before it finished";
    if (stage == Stage::checkStatus)
        where = "before anything was written";
    else if (stage == Stage::settings || stage == Stage::knobs || stage == Stage::channelPresets)
        where = "while writing the settings";
    else if ((stage == Stage::sequenceInfo || stage == Stage::steps) && sequence < 8)
        where = "at sequence " + juce::String (sequence + 1)
                + (stage == Stage::steps ? ", step " + juce::String (step + 1) + " of " + juce::String (records[(size_t) sequence].editorLength)
                                         : juce::String());

    // The steps went out unanswered: of the sequence it stopped in, those sent are the most the controller holds.
    const auto model = ModelName::of (sequencer.word);
    if (stage == Stage::steps && sequence < 8)
        return "Loading stopped " + where + ": the " + model
               + (step > 0 ? " holds at most the steps of that sequence before it, and only part of what the editor shows."
                           : " holds none of that sequence's steps, and only part of what the editor shows.")
               + " " + SyncEnding::loadAgain (getCutCause().isNotEmpty());

    return "Loading stopped " + where + ": the " + model + " holds only part of what the editor shows. "
           + SyncEnding::loadAgain (getCutCause().isNotEmpty());
}
} // namespace Solvane
