#pragma once

#include "SiskinMessages.h"
#include "common/WorkerJob.h"

#include <functional>
#include <set>
#include <vector>

namespace Solvane
{
/**
    Moves the Siskin's whole setup between the parameter state and the controller,
    one message per 50 ms pass: the device list, then the knob list. The read
    direction sends each entry's request form and the replies fill the state; the
    write direction sends each entry's value form. After every message it waits
    for the controller's answer to it, sends it again on the 5th, 10th, 15th and
    20th pass without one and gives it up on the 22nd.

    A re-read the controller asks for while a transfer runs is queued and starts
    when this one is through, so a project being written is never cut short.
    A transfer that gave messages up says so instead of ending like a full one.
*/
class SiskinSyncJob : public WorkerJob
{
public:
    /** Which messages a write sends, by the values each carries; none given: every one. */
    using Writes = std::function<bool (const std::vector<Siskin::Parameter>&)>;

    SiskinSyncJob (AppEnvironment* environment, Device* device, Siskin::ParameterState* state, bool readDirection,
                   Writes writes = {});

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return ! readDirection; }
    bool readsFromController() const override { return readDirection; }
    juce::String describeCancel() const override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** A message of the controller: it ends the wait for the last one sent when it repeats that
        message's command and address (the payload bytes that lead it). Any other, such as a late
        answer to a message already given up, is not taken for this one's answer. */
    void answerArrived (std::uint8_t command, const std::uint8_t* payload, int length) noexcept;

    /** Reads the whole setup again once this transfer is through. */
    void queueReread() noexcept { rereadQueued = true; }

    bool isWaiting() const noexcept { return waiting; }
    bool isReadDirection() const noexcept { return readDirection; }
    /** Messages a write left out: they carried no value of the project, or one never read. */
    int getLeftOut() const noexcept { return leftOut; }
    bool isRereadQueued() const noexcept { return rereadQueued; }
    int getPhase() const noexcept { return phase; }
    int getGivenUp() const noexcept { return givenUp; }
    /** The parameters whose messages were given up, each counted once. */
    int getValuesMissed() const noexcept { return (int) missed.size(); }

    static constexpr int tickIntervalMs = 50;
    static constexpr int resendEveryTicks = 5;
    static constexpr int giveUpAfterTicks = 21;

private:
    void restart (bool read);
    void sendEntry (Siskin::Parameter entry, const juce::String& text);
    bool finish();
    /** Where a write stopped and what the controller holds, after the cause (may be empty). */
    juce::String describeStopped (const juce::String& cause) const;
    void notePayloadMissed (Siskin::Parameter entry);

    Siskin::ParameterState* state; // not owned
    Writes writes;
    bool readDirection;
    int phase = 0; // 0 device list, 1 knob list, 2 done
    bool waiting = false;
    bool rereadQueued = false;
    std::vector<std::uint8_t> lastMessage; // raw bytes: resent as they went out
    size_t position = 0;
    int progressCounter = 0;
    int waitTicks = 0;
    int givenUp = 0;
    int leftOut = 0;
    Siskin::Parameter lastEntry {};
    std::vector<std::uint8_t> awaited; // command and address bytes the answer repeats
    int awaitedLength = 0;             // the bytes after the command a read's answer carries at least: its whole message
    std::set<int> missed;
};
} // namespace Solvane
