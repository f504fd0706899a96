#pragma once

#include "SequencerModel.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

namespace Solvane
{
class CompactWorkerJob;
class SequencerPage;
class SequencerSyncJob;

/**
    Handles every message a step-sequencer controller sends, as its model's table
    says: product information, knob and channel-preset answers, notes, sequence
    headers, step records, status reports, bootloader status and settings. It moves
    a waiting sync on when a message answers its request; a late answer to a
    request already given up shows its value but is not taken for the next one.
    Bytes outside what the controller can hold (a ninth sequence, a step beyond
    the last, a knob or bank the model lacks) are dropped.
*/
class SequencerReplyHandler
{
public:
    /** What the replies reach: the device implementation answers it. Pages are made on first use. */
    class Target
    {
    public:
        virtual ~Target() = default;

        virtual AppEnvironment* getReplyEnvironment() = 0;
        virtual Device* getReplyDevice() = 0;
        virtual SequencerSyncJob* getReplySyncJob() = 0;
        virtual CompactWorkerJob* getReplyBootloaderJob() = 0;
        virtual SequencerPage& getReplySequencerPage() = 0;

        /** Shows a setting the controller reports, without sending it back. */
        virtual void showSetting (int command, unsigned char value) = 0;

        /** Keeps a knob parameter (command knobCC to knobRangeHigh) and shows it where the page shows that knob. */
        virtual void storeKnob (int command, int bank, int knob, unsigned char value) = 0;

        /** Keeps a channel's sound preset (models with presets): row 0 global, 1-8 the sequences; channel 1-16. */
        virtual void storeChannelPreset (int /*row*/, int /*channel*/, unsigned char /*program*/) {}

        /** The controller's status report, the whole message; only its tempo is shown. */
        virtual void handleStatusReport (const juce::uint8* body, int size) = 0;

        /** Told once a reported setting, knob parameter or channel preset has been applied: the value is
            the controller's from now on. Each answer counts for itself, so a read cut short leaves the
            values it never got not known. */
        virtual void settingRead (int /*command*/) {}
        virtual void knobRead (int /*command*/, int /*bank*/, int /*knob*/) {}
        virtual void channelPresetRead (int /*row*/, int /*channel*/) {}
    };

    /** logName: the implementation's class name, for the log line of each message. */
    SequencerReplyHandler (const SequencerModel& model, Target& target, juce::String logName);

    void handle (const juce::MidiMessage& message);

    /** Where the payload starts after a seven-byte header (the models with the longer header). */
    static constexpr int sevenByteHeaderPayload = 8;

    /** Reads the tempo from a status report (kind 4: a little-endian float after the kind byte), its
        payload from payloadByte on. False for another kind of report, or one too short or longer than a
        controller sends. */
    static bool readTempoReport (const juce::uint8* body, int size, float& bpm, int payloadByte = sevenByteHeaderPayload);

private:
    bool isModelHeader (const juce::uint8* body) const;
    void advance();
    void advanceDropped();
    /** A reply of the model's framing, by its command. */
    void dispatch (int command, const juce::uint8* body, int size, Device* device);
    void handleKnob (int command, const juce::uint8* body, int size);
    void handleChannelPreset (const juce::uint8* body, int size);
    void handleAddedNote (const juce::uint8* body);
    void handleSetting (int command, const juce::uint8* body, int size);
    void handleProductInformation (const juce::uint8* body, int size);
    void handleSequenceInfo (const juce::uint8* body, int size);
    void handleStepRecord (const juce::uint8* body, int size);
    void handleBootloaderStatus (const juce::uint8* body, int size, Device* device);

    const SequencerModel& model;
    Target& target;
    const juce::String logName;
    const int commandByte, payloadByte; // where the command and its payload sit after the model's header

    bool replyAnswers = true; // the reply being handled answers the sync's request (or none waits)
    SequencerSyncJob* job = nullptr; // the sync that waits for this reply; null when it answers none
};
} // namespace Solvane
