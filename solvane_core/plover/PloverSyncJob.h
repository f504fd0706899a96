#pragma once

#include "PloverState.h"
#include "common/WorkerJob.h"

#include <functional>
#include <set>

namespace Solvane
{
/**
    Moves the Plover's settings between the editor and the controller, one message per
    100 ms pass: first the bootloader-status request, then the device settings, the
    output port, the Trackloom settings and the four tracks in their sync-code order.
    Read mode asks for each value and waits for its answer; write mode sends each value.
    An unanswered request is sent again from the fifth waiting pass on; a request the
    controller never answers is given up (by the hub's timeout or after a bounded wait),
    and a sync that gave anything up ends as incomplete, never as synced.
*/
class PloverSyncJob : public WorkerJob
{
public:
    /** Which values a write sends, by code; none given: every one. */
    using Writes = std::function<bool (int code)>;

    PloverSyncJob (AppEnvironment* environment, Device* device, PloverState& state, bool readMode, Writes writes = {});

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return ! readMode; }
    bool readsFromController() const override { return readMode; }
    juce::String describeCancel() const override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** The status byte of a 74 reply. */
    void setStatusReply (juce::uint8 value) noexcept { statusReply = value; }
    /** The reply handling saw an answer with this code (statusCode for the status reply). True when
        it answers the request the job waits for; an answer to any other request, such as a late one
        to a request already given up, is not credited. */
    bool answerArrived (int code) noexcept;

    /** A request is out and its answer not yet in. */
    bool isWaitingForAnswer() const noexcept { return waiting && ! answered; }

    static constexpr int statusCode = -1;

    bool isReadMode() const noexcept { return readMode; }
    int getStage() const noexcept { return stage; }
    int getValuesMissed() const noexcept { return (int) missed.size(); }
    /** Values a write left out: not in the project, or carried with one never read. */
    int getLeftOut() const noexcept { return leftOut; }

    static constexpr int tickIntervalMs = 100;
    static constexpr int resendAfterTicks = 4;
    /** Waiting passes before a request is given up when nobody else moves the sync on. */
    static constexpr int giveUpAfterTicks = 30;
    static constexpr int statusTries = 3;
    static constexpr int totalEntries = 37;

private:
    bool stepStatus();
    bool stepList (const std::vector<int>& codes, int page);
    bool stepTracks();
    bool finish();
    void sendRequest (const juce::MidiMessage& m, const juce::String& description, int code);
    void noteUnanswered();

    PloverState& state;
    const bool readMode;
    Writes writes;
    int leftOut = 0;
    int stage = 0;
    juce::uint8 statusReply = 0xFF;
    bool statusOutstanding = false;
    int triesLeft = statusTries;
    size_t cursor = 0;
    int count = 0;
    int waitTicks = 0;
    bool waiting = false;
    bool answered = false;
    int pendingCode = -1;
    juce::MidiMessage lastMessage;
    std::set<int> missed;
};
} // namespace Solvane
