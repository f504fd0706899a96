#pragma once

#include "common/WorkerJob.h"

#include <vector>

namespace Solvane
{
/**
    Sends a firmware file to a bootloader in fixed-size chunks: the first with the
    start command, further ones with the continue command while more than a chunk
    remains, the rest with the end command (no data when nothing is left). Each
    chunk waits for the bootloader's acknowledgement; one whose byte 8 is 0 refuses
    the chunk and ends the upload as failed. A missing, unreadable or empty file
    ends it as failed before anything is sent. What differs between models is in
    its Format.
*/
class ChunkedFirmwareUpdateJob : public WorkerJob
{
public:
    /** How the job's progress moves. */
    enum class Progress
    {
        messages, // one step a message sent
        bytes     // one step a byte sent, so that a file below one chunk still moves
    };

    /** What a model's bootloader wants. */
    struct Format
    {
        int chunkSize;
        std::uint8_t startCommand;
        std::uint8_t continueCommand;
        std::uint8_t endCommand;
        juce::MidiMessage (*createMessage) (std::uint8_t command, const std::uint8_t* data, std::uint16_t length);
        const char* logName;
        Progress progress;
    };

    ChunkedFirmwareUpdateJob (AppEnvironment* environment, Device* device, const Format& format, const juce::String& path);
    ~ChunkedFirmwareUpdateJob() override;

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** An answer of the bootloader to a firmware message: the SysEx data and their length. */
    void processIncomingMidi (const std::uint8_t* data, int length);

    bool isWaiting() const noexcept { return waiting; }
    int getChunksSent() const noexcept { return chunksSent; }
    juce::int64 getBytesSent() const noexcept { return bytesSent; }
    const juce::String& getFailure() const noexcept { return failure; }

    /** How many messages a file of this size goes out in, in chunks of this size. */
    static int countMessages (juce::int64 fileSize, int chunkSize) noexcept;

    static constexpr int tickIntervalMs = 50;

private:
    enum class Stage { start, more, end, done, over };

    /** reason goes to the log, forPerson to the message the hub shows. */
    bool fail (const juce::String& reason, const juce::String& forPerson);
    int readChunk();
    void sendChunk (std::uint8_t command, int length, const juce::String& description);
    void updateProgress();

    const Format format;
    const juce::String path;
    std::unique_ptr<juce::FileInputStream> stream;
    std::vector<std::uint8_t> chunk;
    Stage stage = Stage::start;
    bool waiting = false;
    int chunksSent = 0;
    int totalMessages = 1;
    juce::int64 bytesSent = 0;
    juce::int64 totalBytes = 0;
    juce::String failure;
};
} // namespace Solvane
