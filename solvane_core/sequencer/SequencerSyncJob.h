#pragma once

#include "SequencerModel.h"
#include "compact/CompactWorkerJob.h"

#include <array>
#include <functional>

namespace Solvane
{
/**
    Moves a sequencer controller's whole setup between it and the editor. Read mode
    (a sync) asks for the operating mode, every setting, every knob parameter, the
    eight sequences' information and every step, one request out at a time; the
    reply parser fills the pages and moves the device status on. Write mode (an
    update) sends the settings, knobs, sequence information and step records
    without waiting, pausing 500 ms after each sequence's information; a
    single-sequence update writes one sequence only.

    A read that runs out of tries, or that the hub's time-out moved past any request,
    ends as a finished run that is not synced, and the person is told once what went
    unread.
*/
class SequencerSyncJob : public CompactWorkerJob
{
public:
    SequencerSyncJob (AppEnvironment* environment, Device* device, const CompactModel& compactModel,
                      const SequencerModel& model, bool readMode);

    bool tick() override;
    void cancelled() override;
    juce::String describeCancel() const override;
    bool writesToController() const override { return ! readMode; }
    bool readsFromController() const override { return readMode; }

    /** Write mode: only sequence seq, starting at its information. */
    void writeSingleSequence (int seq);

    /** Read mode: only sequence seq, its information and then its steps; its grid is emptied by the caller. */
    void readSingleSequence (int seq);

    /** Whether a reply (SysEx data without F0) answers the request out: an answer repeats the
        request's command and the key bytes after it (sequence, step, knob, channel). A late answer
        to a request already given up is none, so it must not move the job on. */
    bool isAnswer (const juce::uint8* body, int size) const;

    /** Requests of the settings, knob and preset stages that the hub's time-out moved past. */
    int getUnanswered() const noexcept { return unansweredSettings + unansweredKnobs + unansweredPresets; }

    /** What a read that lost answers or gave up left unread, in the person's words; empty when nothing. */
    juce::String describeUnread() const;
    juce::StringArray unreadParts() const;

    /** What the reply parser reports. */
    void sequenceInfoAnswered (int seq, int controllerLength);
    void stepAnswered (int seq);

    /** Fills a step record for writing: notes 0-7, velocities 8-15, attributes 16-23, ratchet at 24. */
    std::function<void (int seq, int step, unsigned char (&record)[25])> fillStepRecord;

    /** Read mode: told of each sequence whose information and every step have been read. */
    std::function<void (int seq)> onSequenceRead;

    /** A single-sequence write has ended: the steps sent of those it had to write (all of them
        unless it was stopped), whether anything went out at all, and why it was stopped from
        outside (empty: it ended, or the person cancelled it). Told on the worker under the message
        lock when it ends, on the message thread when stopped. */
    std::function<void (int seq, int sent, int total, bool anythingSent, const juce::String& cause)> onSequenceWritten;

    /** Where a write of one sequence stopped and what the controller may hold of it, in the person's words
        ("at step 30 of 64: the controller holds at most the steps before it"), after the steps sent of
        total. No sequencer answers a step record, and a port takes a message without saying whether it
        arrived, so what went out is only the most the controller can hold. */
    static juce::String describeStepsStopped (int sent, int total);

    /** What an import that ran to its end says of the file's notes it did not leave out ("The other 99 were
        sent to the controller."): they went out, and no step record is answered. */
    static juce::String describeNotesSent (int notes);

    /** Write mode: the sequences to write; one left out is neither erased nor written. */
    std::array<bool, 8> writesSequence { true, true, true, true, true, true, true, true };

    /** Write mode: whether a setting (an entry of the settings codes), a knob byte or a channel preset (row,
        channel 1-16) is written; unset: every one. A value the editor does not know, or that the file being
        loaded did not hold, is left to the controller. Asked on the worker. */
    std::function<bool (int entry)> writesSetting;
    std::function<bool (int command, int bank, int knob)> writesKnob;
    std::function<bool (int row, int channel)> writesChannelPreset;

    /** The message a load's write ends with when the load left settings out; empty: none. */
    juce::String leftOutMessage;

    /** Knob bytes to write: 32 x bank + 4 x slot + (command - 0x59). */
    std::array<unsigned char, 64> knobTable {};

    /** Channel presets to write: 16 x row + channel - 1 (row 0 global, 1-8 the sequences). */
    std::array<unsigned char, 144> channelPresets {};

    struct SequenceRecord
    {
        unsigned char answer = 0;           // 0xFF while a request is out
        unsigned char controllerLength = 0; // from the controller's information
        unsigned char editorLength = 0;     // what the editor writes
    };

    /** What the job does on its next tick, in the order a run goes through them. */
    enum class Stage
    {
        checkStatus,    // asks whether the application or the bootloader runs; only the application goes on
        settings,       // one settings command per tick
        knobs,          // one programmable knob per tick
        channelPresets, // one channel sound preset per tick (models with preset rows)
        sequenceInfo,   // each sequence's length, gate and swing (a write also erases the sequence first)
        steps,          // each step of each sequence
        restAfterWrite, // a quiet tick after a write's last step
        finish          // tells the device the run is over and ends the job
    };

    const std::array<SequenceRecord, 8>& getRecords() const noexcept { return records; }
    Stage getStage() const noexcept { return stage; }
    bool isReadMode() const noexcept { return readMode; }
    bool isIncomplete() const noexcept { return incomplete; }

    /** What a read that ran out of tries left unread, in the person's words; empty otherwise. */
    const juce::String& getUnread() const noexcept { return unread; }

    static constexpr int tries = 3;
    static constexpr int writePauseMs = 500;

private:
    /** Where a stage's work leaves the tick: waiting for the next one, going on in this one, or the job ended. */
    enum class After { nextTick, sameTick, end };

    /** Whether this tick is the stage's: not while a request waits (it may go out again) nor during a pause. */
    bool readyForStage();
    After runStage();
    After checkStatus();
    After transferSettings();
    After transferKnobs();
    After transferChannelPresets();
    After writeSequenceInfo();
    After writeSequenceWhole();
    After readSequenceInfo();
    After writeSteps();
    void eraseSequence();
    After readSteps();
    After restAfterWrite();

    /** The single sequence's steps handed to the port: the most the controller can have taken. */
    int stepsSent() const noexcept;
    void resendWhenDue();
    /** Back to syncing after a settings, knob or preset request: its answer read, or lost to the hub's time-out. */
    void takeTableAnswer();
    void ask (const juce::MidiMessage& request, const juce::String& description);
    void finish();
    void giveUp (const juce::String& whatIsUnread);

    /** Where a tick that took an answer or passed an empty sequence leaves the next request. */
    After afterAnswerTaken() const noexcept { return sequencer.oneActionPerTick ? After::nextTick : After::sameTick; }

    /** The tick after a sequence request: false while its answer is missing (a try is spent and
        the job gives up when none is left), true once it came and was counted. */
    bool takeAnswer();
    void sequenceRead (int seq);
    void afterKnobs();
    void endOfTables();
    int controlValue (int seq, int code) const;

    /** The bar covers the whole run once: each status answer, setting, knob, preset, sequence header, tick of
        the pause after a header and step is a unit of it. The steps each sequence is planned to take are the
        page's Length until the controller's (a read) or the one written is known; a plan that changes midway
        maps what is left onto what the bar has left, so it never goes back. */
    void makePlan();
    void replanLength (int seq, int length);
    int plannedUnits() const;
    int headerUnits() const;
    int pauseTicksAfterHeader() const;
    void showProgress();

    const SequencerModel& sequencer;
    const bool readMode;
    bool singleSequence = false;
    int single = 0;           // the sequence of a single-sequence run
    bool singleInfoSent = false;
    std::array<SequenceRecord, 8> records {};
    int sequence = 0;
    Stage stage = Stage::checkStatus;
    int step = 0;
    int settingIndex = 0;
    int knobIndex = 0;
    int presetIndex = 0;
    int unansweredSettings = 0, unansweredKnobs = 0, unansweredPresets = 0;
    bool awaitingAnswer = false;
    Stage askedStage = Stage::checkStatus; // the stage of the request out, which the job may have left since
    int timeoutsAtAsk = 0;                 // the device's answer time-outs when it went out
    int retries = tries;
    bool requestSent = false;
    int resendCounter = 0;
    int pauseTicks = 0;
    bool planMade = false;
    std::array<int, 8> plannedLengths {};
    int doneUnits = 0;
    int doneAtReplan = 0;        // the units done when the plan last changed
    double progressAtReplan = 0.0; // and the progress shown then
    bool incomplete = false;
    juce::String unread;
    bool eraseSent = false; // a whole-sequence write: this sequence's erase went out, its information follows
    juce::MidiMessage lastRequest;
};
} // namespace Solvane
