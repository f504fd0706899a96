#pragma once

#include "CompactWorkerJob.h"

namespace Solvane
{
/**
    Asks a compact controller to restart into its bootloader and polls its
    bootloader status until it reports the bootloader; then
    FIRMWARE_UPGRADE_REQUESTED lets the hub start the upload. Acts while the device
    is FIRMWARE_BOOLOADER_REQUESTED. Polls that come back without an answer are
    tried three times before the job gives up with DEVICE_RECONNECT; a controller
    that answers, but never with its bootloader, is polled a fixed number of times
    before the upgrade fails (FIRMWARE_UPDATE_FAILED). A model that wants the request
    twice gets the second in a short pass of its own, so no pass sleeps.
*/
class CompactBootloaderJob : public CompactWorkerJob
{
public:
    using CompactWorkerJob::CompactWorkerJob;

    bool tick() override;
    void cancelled() override;

    int getStep() const noexcept { return step; }

    /** Whether the controller reported its bootloader. */
    bool hasReachedBootloader() const noexcept { return step == 2; }

    /** Why the job gave up; empty otherwise. */
    const juce::String& getFailure() const noexcept { return failure; }

    static constexpr int pollTries = 3;

    /** Status polls answered with anything but the bootloader before the upgrade fails. */
    static constexpr int maxAnsweredPolls = 10;

private:
    bool fail (const juce::String& reason);

    juce::String failure;
    int answeredPolls = 0;
    int step = 0; // 0 request, 1 poll, 2 reached
    bool requestSent = false;
    bool repeatDue = false; // the model's second bootloader-mode request is the next pass
    int tries = pollTries;
    int count = 0;
};
} // namespace Solvane
