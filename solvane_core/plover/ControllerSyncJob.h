#pragma once

#include "common/WorkerJob.h"

namespace Solvane
{
/**
    Reads the other seven settings of one control once its type is "CC": each pass with the
    device DEVICE_SYNCING asks for the next setting and waits (WAITING_DEVICE_ANSWER) until the
    reply handling sets DEVICE_SYNCING again. An unanswered request goes out again on the 5th and
    10th pass; on the 15th the job gives up. Done or given up, the device is DEVICE_READY; a read
    that gave up a request, or that the hub's time-out moved past one, says how many went unread.
*/
class ControllerSyncJob : public WorkerJob
{
public:
    ControllerSyncJob (AppEnvironment* environment, Device* device, int control);

    bool tick() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** Whether the job has ended by itself (all read, or given up). */
    bool hasEnded() const noexcept { return ended; }
    int getNextCommand() const noexcept { return nextCommand; }

    /** Settings whose answer never came: given up, or moved past by the hub's time-out. */
    int getUnanswered() const noexcept { return unanswered; }

    static constexpr int tickIntervalMs = 100;
    static constexpr int firstCommand = 0x32, lastCommand = 0x38;
    static constexpr int patience = 15;   // passes without an answer before giving up
    static constexpr int resendEvery = 5; // passes

private:
    bool end();

    const juce::uint8 control;
    juce::MidiMessage lastRequest;
    int nextCommand = firstCommand;
    int countdown = patience;
    bool ended = false;
    int unanswered = 0; // settings unread: moved past, given up, or never asked after that
    int timedOut = 0;   // requests the hub's time-out moved past
    bool gaveUp = false;
    int timeoutsAtAsk = 0; // the device's answer time-outs when the request out was sent
};
} // namespace Solvane
