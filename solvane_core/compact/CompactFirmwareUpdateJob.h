#pragma once

#include "CompactWorkerJob.h"

#include <vector>

namespace Solvane
{
/**
    Uploads a firmware file to a compact controller's bootloader in chunks of the
    model's size: a start message, continue messages while more than a chunk
    remains, and an end message with what is left (zeros when nothing is). Acts
    while the device is FIRMWARE_UPDATING, which each acknowledgement sets again,
    and ends when the status leaves the upload's own statuses.

    A file that cannot be found or read ends the upload as failed, so the hub tells
    the person instead of waiting for ever; so does a refusal of the controller.
*/
class CompactFirmwareUpdateJob : public CompactWorkerJob
{
public:
    CompactFirmwareUpdateJob (AppEnvironment* environment, Device* device, const CompactModel& model, const juce::String& path);
    ~CompactFirmwareUpdateJob() override;

    bool tick() override;
    void cancelled() override;

    int getPhase() const noexcept { return phase; }

    /** How many messages a file of this size goes out in, in chunks of this size. */
    static int countMessages (juce::int64 fileSize, int chunkSize) noexcept;

    /** Why the upload failed before it could be sent; empty otherwise. */
    const juce::String& getFailure() const noexcept { return failure; }

private:
    bool open();
    bool readChunk (int wanted);
    /** reason goes to the log, forPerson to the message the hub shows. */
    bool fail (const juce::String& reason, const juce::String& forPerson);
    juce::MidiMessage chunkMessage (unsigned char command) const;

    std::vector<unsigned char> chunk;
    juce::String path;
    juce::File file;
    std::unique_ptr<juce::FileInputStream> stream;
    int phase = 0; // 0 start, 1 continue, 2 end, 3 done
    int chunkCount = 0;
    juce::int64 fileSize = 0;
    int count = 0;
    int totalMessages = 0;
    juce::String failure;
};
} // namespace Solvane
