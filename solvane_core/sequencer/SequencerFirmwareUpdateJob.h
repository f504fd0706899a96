#pragma once

#include "SequencerMessages.h"
#include "compact/CompactWorkerJob.h"

#include <vector>

namespace Solvane
{
/**
    Uploads a firmware file to a step-sequencer controller in its
    bootloader in 512-byte blocks, on the model's header: a
    start message with the first block, continue messages, and an end message with
    what is left. Acts while the device is FIRMWARE_UPDATING, which every answer of
    the controller sets again; the upload is done only once the end message too is
    acknowledged. A file that is missing, unreadable or empty ends the upload as
    failed, with its reason, before anything is sent.
*/
class SequencerFirmwareUpdateJob : public CompactWorkerJob
{
public:
    /** logName: the upload's name in the log. */
    SequencerFirmwareUpdateJob (AppEnvironment* environment, Device* device, const CompactModel& model,
                                const SequencerMessages& messages, const juce::String& logName, const juce::String& path);
    ~SequencerFirmwareUpdateJob() override;

    bool tick() override;
    void cancelled() override;

    /** Why the upload failed; empty otherwise. */
    const juce::String& getFailure() const noexcept { return failure; }

    static constexpr int blockSize = 512;

private:
    /** reason goes to the log, forPerson to the message the hub shows. */
    bool fail (const juce::String& reason, const juce::String& forPerson);
    bool readBlock (int wanted);

    const SequencerMessages& messages;
    juce::String logName;
    juce::String path;
    std::unique_ptr<juce::FileInputStream> stream;
    std::vector<unsigned char> block;
    int phase = 0; // 0 start, 1 continue, 2 end, 3 awaiting the end's answer
    juce::int64 totalBytes = 0, sentBytes = 0;
    int blocksSent = 0, totalBlocks = 0;
    juce::String failure;
};
} // namespace Solvane
