#pragma once

#include "compact/CompactWorkerJob.h"

#include <array>
#include <functional>

namespace Solvane
{
/**
    Carries the Wren's setup in one pass while the device is DEVICE_SYNCING. Read mode (a sync)
    asks whether the controller runs its application, then every entry of the settings list
    (knob entries as command and slot), the eight sequences' information and every step up to
    each reported length, one request out at a time. Write mode (an update) asks the status, then
    writes the settings list, one entry per pass, then each sequence the editor knows: its erase,
    its information (length, gate, swing) and a record per step up to its length. A single-sequence
    write skips the settings and writes one sequence alone.

    The reply handling writes the answers into bootloaderReply and sequences; a request left
    unanswered is asked again up to three times (the settings once), and when the tries run out
    the pass ends ready but not synced, saying what went unread.
*/
class WrenSyncJobV010000 : public CompactWorkerJob
{
public:
    enum SyncState
    {
        SYNC_STATUS_CHECK,
        SYNC_SETTINGS,
        SYNC_SEQUENCES,
        SYNC_STEPS,
        SYNC_FINISHING,
        SYNC_DONE
    };

    struct Sequence
    {
        unsigned char answered = 0;     // 255 while a request for it is out
        unsigned char deviceLength = 0; // read mode: the length the controller reported
        unsigned char pageLength = 0;   // write mode: the length to write
    };

    WrenSyncJobV010000 (AppEnvironment* environment, Device* device, bool readMode);

    bool tick() override;
    void cancelled() override;

    bool isReadMode() const noexcept { return readMode; }
    SyncState getState() const noexcept { return state; }

    /** Whether a reply with this command answers the request out. */
    bool answers (int command) const noexcept { return command == awaitedCommand; }

    /** What the pass could not read, empty when it read everything. */
    const juce::String& getUnread() const noexcept { return unread; }

    std::array<Sequence, 8> sequences;

    /** Write mode: which sequences are written (those the editor holds as the controller does). */
    std::array<bool, 8> writesSequence {};

    /** Write mode: the page's values of a sequence, and a step's record (notes, velocities,
        attributes; the ratchet in byte 24). Set by the owner before the thread runs. */
    std::function<void (int seq, int& length, int& gate, int& swing)> readSequenceValues;
    std::function<void (int seq, int step, unsigned char (&record)[25])> fillStepRecord;

    /** Read mode: a sequence's steps have all been read (its tab now holds what the controller holds). */
    std::function<void (int seq)> onSequenceRead;

    /** A single-sequence write has ended: the steps written of its length (short of it when
        cancelled) and whether anything reached the controller at all. */
    std::function<void (int seq, int written, int total, bool anythingSent)> onSequenceWritten;

    /** Makes this write carry one sequence and nothing else. */
    void writeSingleSequence (int seq);

    static constexpr int tries = 3;
    static constexpr int numSequences = 8;
    static constexpr int maxSteps = 64;

private:
    void syncSettings (int entry);
    void ask (const juce::MidiMessage& request, const juce::String& description, int command);
    void giveUp (const juce::String& what);
    bool finish();
    void writeSequences();

    const bool readMode;
    SyncState state = SYNC_STATUS_CHECK;
    size_t next = 0;
    int seqIndex = 0, stepIndex = 0;
    int triesLeft = tries;
    bool awaitingReply = false;
    int progressCount = 0, progressTotal = 0;
    int awaitedCommand = -1;
    bool singleSequence = false;
    int single = 0; // the sequence of a single-sequence write
    int writePhase = 0, writeLength = 0;
    juce::String unread;
};
} // namespace Solvane
