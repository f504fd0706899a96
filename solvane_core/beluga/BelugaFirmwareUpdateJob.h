#pragma once

#include "common/WorkerJob.h"

#include <array>

namespace Solvane
{
/**
    Sends a firmware file to the Beluga's bootloader in chunks of 154 bytes, packed
    7-in-8: the first with 01, further ones with 02 while more than a chunk
    remains, the rest with 03 (no data when nothing is left). Each chunk waits for
    the bootloader's acknowledgement; one whose byte 8 is 0 refuses the chunk and
    ends the upload as failed. A missing, unreadable or empty file ends it as
    failed before anything is sent.
*/
class BelugaFirmwareUpdateJob : public WorkerJob
{
public:
    BelugaFirmwareUpdateJob (AppEnvironment* environment, Device* device, const juce::String& path);
    ~BelugaFirmwareUpdateJob() override;

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** An answer of the bootloader to a firmware message: the SysEx data and their length. */
    void processIncomingMidi (const std::uint8_t* data, int length);

    bool isWaiting() const noexcept { return waiting; }
    int getChunksSent() const noexcept { return chunksSent; }
    juce::int64 getBytesSent() const noexcept { return bytesSent; }
    const juce::String& getFailure() const noexcept { return failure; }

    /** How many messages a file of this size goes out in. */
    static int countMessages (juce::int64 fileSize) noexcept;

    static constexpr int tickIntervalMs = 50;
    static constexpr int chunkSize = 154;

private:
    enum class Stage { start, more, end, done, over };

    bool fail (const juce::String& reason);
    int readChunk();
    void sendChunk (std::uint8_t command, int length, const juce::String& description);

    const juce::String path;
    std::unique_ptr<juce::FileInputStream> stream;
    std::array<std::uint8_t, chunkSize> chunk {};
    Stage stage = Stage::start;
    bool waiting = false;
    int chunksSent = 0;
    juce::int64 bytesSent = 0;
    juce::int64 totalBytes = 0;
    juce::String failure;
};
} // namespace Solvane
