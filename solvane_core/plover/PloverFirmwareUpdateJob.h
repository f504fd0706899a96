#pragma once

#include "common/WorkerJob.h"

#include <array>

namespace Solvane
{
/**
    Uploads a firmware file to the Plover's bootloader: the file size, then the file in
    128-byte chunks (01 the first, 02 the middle ones, 03 the rest, possibly empty), each
    after the bootloader accepted the one before. The upload succeeds only when the
    bootloader accepts the end; a missing, unreadable or empty file, a refusal or an
    answer that stays out fails it.
*/
class PloverFirmwareUpdateJob : public WorkerJob
{
public:
    PloverFirmwareUpdateJob (AppEnvironment* environment, Device* device, const juce::String& path);
    ~PloverFirmwareUpdateJob() override;

    bool tick() override;
    void cancelled() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    int getPhase() const noexcept { return phase; }
    int getMessagesSent() const noexcept { return messagesSent; }
    const juce::String& getFailure() const noexcept { return failure; }

    /** Why a file cannot be uploaded; empty when it can. */
    static juce::String checkFile (const juce::String& path);
    /** What checkFile found, in the person's words. */
    static juce::String personalProblem (const juce::String& path);
    /** How many messages a file of this size goes out in, the size message included. */
    static int countMessages (juce::int64 fileSize) noexcept;

    static constexpr int tickIntervalMs = 10;
    static constexpr int chunkSize = 128;
    /** Passes waiting for the end's acceptance (5 s); the hub bounds the other waits. */
    static constexpr int endTimeoutTicks = 500;

private:
    /** reason goes to the log, forPerson to the message the hub shows. */
    bool fail (const juce::String& reason, const juce::String& forPerson);

    int readChunk();

    const juce::String path;
    std::unique_ptr<juce::FileInputStream> stream;
    std::array<juce::uint8, chunkSize> chunk {};
    int phase = 0; // 0 size, 1 start, 2 continue, 3 end, 4 waiting for the end's answer, 5 over
    int messagesSent = 0;
    int totalMessages = 1;
    int endWaitTicks = 0;
    juce::String failure;
};
} // namespace Solvane
