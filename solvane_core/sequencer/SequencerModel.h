#pragma once

#include "SequencerMessages.h"
#include "common/ComponentTable.h"

#include <vector>

namespace Solvane
{
/**
    What sets one step-sequencer controller apart from the others: its message
    header, the rows of its per-sequence controls and the file extension of its
    sequence files. The sequencer page, grids, files and sync job read everything
    model-specific from here.
*/
struct SequencerModel
{
    /** The model's word, for log lines and class-like names. */
    const char* word;

    /** The builders on the model's header. */
    const SequencerMessages& messages;

    /** The per-sequence control codes in sync order (length, swing, gate). */
    const std::vector<int>& controlCodes;

    /** The row of a control code; null for a code that is none. */
    const ComponentTable* (*rowOf) (int code);

    /** The device's file extension; sequence files add "seq" to it. */
    const char* deviceFileExtension;

    /** The settings commands in sync order, and the programmable-knob slots per knob command. An entry of
        100 hex or more is a knob parameter of its own, command << 8 | slot; a model whose list holds its
        knobs so has no knob slots of the sync's knob stage. */
    const std::vector<int>& settingsCodes;
    int knobSlots;

    /** Knob banks (each with knobSlots knobs), channel-preset rows of 16 channels the sync reads and writes,
        and whether Device > Sync also reads the eight sequences (otherwise the page fetches one at a time).
        A knob message names the bank first only where there are banks; preset replies exist only with rows. */
    int knobBanks = 1;
    int channelPresetRows = 0;
    bool syncReadsSequences = true;

    /** Whether each incoming message is written to the log as it arrives, a trace of the controller's
        traffic; without it the log keeps to what the jobs do. */
    bool logsEachReply = true;

    /** Whether a product-information reply counts only at exactly 14 bytes (a reply of another length
        is then none); otherwise any reply of at least 14 bytes counts, its versions in bytes 8-13. */
    bool productReplyExactSize = true;

    /** Whether a note the controller adds takes the ratchet of a note already on its step, so the step
        keeps one ratchet; otherwise the note starts with ratchet 1. */
    bool addedNoteTakesStepRatchet = true;

    /** Whether a knob, sequence-header or step answer the editor cannot use (too short, or naming a
        bank, knob, sequence or step the controller lacks) still moves the waiting sync on: it is the
        controller's answer, and the request is then not asked again. */
    bool droppedAnswerMovesOn = false;

    /** Whether a message of the header and command alone acknowledges a value sent, so the transfer
        waiting on it goes on; otherwise such a message is dropped like any other too short to read. */
    bool bareCommandAcknowledges = false;

    /** Whether a settings answer also acknowledges a waiting firmware upload (as its bootloader's answer
        does), so an upload whose answers reach this editor sends its next block. */
    bool settingAnswerResumesUpload = true;

    /** The sync's resend rule: a request still unanswered after this many waiting ticks of the sync's own
        period goes out once more, and only once, so a silent controller is never sent a request a tick.
        0: never; the hub's time-out moves the sync on, which asks again while its tries last. */
    int resendAfterTicks = 0;

    /** The sync's own tick (0: the shared one). */
    int syncPeriodMs = 0;

    /** Whether the page fetches one sequence at a time: a "Sync" button per tab, and a fetch of the
        shown tab when the page is shown or another tab is chosen while the controller is ready. */
    bool fetchesSequences = false;

    /** The header byte the controller fills as it likes; a reply is the model's whatever it holds. */
    int freeHeaderByte = 6;

    /** The names of the two pages. */
    const char* settingsPageName = "Device Settings";
    const char* sequencerPageName = "Sequencer";

    /** The length of a note under the random gate ("RAND"). */
    float randomGateLength = 0.9f;

    /** The length of a note while the Gate shows no choice: the model's default gate. */
    float unknownGateLength = 0.8f;

    /** Whether steps carry a ratchet: in step records (after sequence and step), in a note added with
        the mouse (a fourth message) and in stored notes (a fifth value). Without, a note plays once. */
    bool stepsHaveRatchet = true;

    /** The notes one sequence holds. */
    int maxNotesPerSequence = SequencerMessages::maxNotesPerSequence;

    /** The grid's row height and step width in pixels. */
    int gridRowHeight = 18;
    int gridBarWidth = 80;

    /** The velocity (0 to 1) of a note the controller reports adding: it sends the pitch alone. */
    float addedNoteVelocity = 1.0f;

    /** Whether the controller answers its restore commands, after which the editor reads it again. */
    bool hasRestoreCommands = true;

    /** Whether a whole load ends with the store command, which keeps what was written over a power cycle. */
    bool storesAfterLoad = false;

    /** Whether a sync does one thing a tick: taking an answer, or passing a sequence without steps, spends
        the tick, and the next request waits for the next one. Otherwise the next request follows in the same
        tick. The Wren takes one request a tick and no more. */
    bool oneActionPerTick = false;

    /** Whether a load writes each sequence whole before the next, one message a tick: its erase, its
        information (without a pause after it), then its steps. Otherwise every sequence's information goes
        first, each followed by the pause, then all the steps. The Wren's load works so: a load stopped
        midway leaves each sequence either as it was or erased and rewritten up to the step it reached. */
    bool writesSequencesWhole = false;

    /** The ratchet a load writes for a step without notes. The Wren's counts start at 1, the least a
        step plays, so an empty step is written with 1 rather than with a count no note can have. */
    int emptyStepRatchet = 0;

    /** Whether a load erases each sequence just before its steps, once all eight sequences' information
        is written; otherwise each sequence is erased before its information. */
    bool erasesBeforeSteps = false;

    /** Whether a project stands for all eight sequences: one it does not hold is emptied (no notes,
        Length 0), and one it holds as never read is emptied and left to the controller. Otherwise a
        tab the project does not hold keeps what it shows. */
    bool projectClearsAbsentSequences = false;

    /** What a sequence file adds to the device's file extension. */
    const char* sequenceFileSuffix = "seq";

    /** One Gate choice: its text, its item id and the number the controller takes for it. */
    struct GateChoice
    {
        const char* text;
        int id;
        int wireValue;
    };

    /** The Gate choices in list order and the one a new tab shows; none given: RAND and 10 to 80 %. */
    const std::vector<GateChoice>* gateChoices = nullptr;
    int defaultGateIndex = 5;

    /** Whether the Swing is a knob over a range of percentages rather than a list of choices. */
    bool swingIsSlider = false;
    int swingMinimum = 50;
    int swingMaximum = 75;

    /** Whether each edit of the tab bar is followed by the environment's applyChanges. */
    bool tabBarAppliesChanges = false;

    /** One control's place in the tab bar: x, y, width, height. */
    struct Box
    {
        int x, y, width, height;
    };

    /** What the tab bar's captions read, their font height, and where each control stands. The swing
        box holds the choices or the knob, whichever the model shows; the Sync box counts only where
        the page fetches sequences. No caption's box overlaps a control's. */
    struct TabBarLayout
    {
        const char* lengthCaption;
        const char* swingCaption;
        const char* gateCaption;
        float captionHeight;
        Box lengthLabel, lengthSlider, swingLabel, swing, gateLabel, gateCombo, importButton, exportButton, syncButton;

        /** Whether the gesture help (right of the last button) is left out of a bar too narrow for all
            of it even in short; otherwise it shows the whole lines that fit. */
        bool helpOnlyWhole = false;
    };

    /** The model's own tab bar; none given: the shared layout for its kind of swing. */
    const TabBarLayout* tabBarLayout = nullptr;

    const TabBarLayout& tabBar() const
    {
        // The captions keep to a strip above the controls (a box over a control would take its clicks), each
        // over its number; a knob turns in a square left of its number, or would be drawn squashed.
        static const TabBarLayout choices { "Length", "Swing(%)", "Gate", 12.0f,
                                            { 64, 0, 80, 16 }, { 12, 16, 92, 52 }, { 154, 0, 92, 16 }, { 150, 24, 60, 24 },
                                            { 254, 0, 76, 16 }, { 250, 24, 60, 24 }, { 330, 24, 60, 24 }, { 400, 24, 60, 24 },
                                            { 470, 24, 60, 24 } };
        static const TabBarLayout knob { "Length", "Swing(%)", "Gate", 12.0f,
                                         { 64, 0, 56, 16 }, { 12, 16, 92, 52 }, { 184, 0, 66, 16 }, { 132, 16, 92, 52 },
                                         { 254, 0, 76, 16 }, { 250, 24, 60, 24 }, { 330, 24, 60, 24 }, { 400, 24, 60, 24 },
                                         { 470, 24, 60, 24 } };
        if (tabBarLayout != nullptr)
            return *tabBarLayout;

        return swingIsSlider ? knob : choices;
    }

    const std::vector<GateChoice>& gates() const
    {
        static const std::vector<GateChoice> shared { { "RAND", 1, 0 },   { "10%", 10, 10 }, { "20%", 20, 20 },
                                                      { "40%", 40, 40 }, { "60%", 60, 60 }, { "80%", 80, 80 } };
        return gateChoices != nullptr ? *gateChoices : shared;
    }

    juce::String sequenceFileExtension() const { return juce::String (deviceFileExtension) + sequenceFileSuffix; }

    static constexpr int lengthCode = 0x6B;
    static constexpr int swingCode = 0x6C;
    static constexpr int gateCode = 0x6D;

    /** The channel-preset reply of a model with preset rows; any other model takes it for a setting. */
    static constexpr int channelPresetCode = 0x5E;
};
} // namespace Solvane
