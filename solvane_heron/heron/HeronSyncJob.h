#pragma once

#include "HeronMessages.h"
#include "common/WorkerJob.h"

#include <functional>
#include <vector>

namespace Solvane
{
/**
    Moves the Heron's whole setup between the parameter state and the controller,
    one command group per 10 ms pass in the sync list's order. The read direction
    sends each group's request and the replies fill the state; the write direction
    sends each group's values. After every message it waits for that group's
    answer (its command and control index; when reading, its whole payload too),
    sends it again on the 5th, 10th, 15th and 20th pass without one and gives the
    group up on the 22nd. A transfer that gave groups up says how many.
*/
class HeronSyncJob : public WorkerJob
{
public:
    /** Which groups a write sends, by the values each carries; none given: every one. */
    using Writes = std::function<bool (const std::vector<Heron::Parameter>&)>;

    HeronSyncJob (AppEnvironment* environment, Device* device, Heron::ParameterState* state,
                  const Heron::HeronReservedBytes* reserved, bool readDirection, Writes writes = {});

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return ! readDirection; }
    bool readsFromController() const override { return readDirection; }
    juce::String describeCancel() const override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** A Heron reply, command and payload: it ends the wait for the last group sent only when it
        is that group's answer. Another group's reply, a late one or one too short to hold the
        group (when reading) is not taken for it, so a sync never counts a group it did not get. */
    void answerArrived (std::uint8_t command, const std::uint8_t* payload, int length) noexcept;

    bool isWaiting() const noexcept { return waiting; }
    bool isReadDirection() const noexcept { return readDirection; }
    int getGivenUp() const noexcept { return givenUp; }
    int getSent() const noexcept { return sent; }
    /** Groups a write left out: they carried no value of the project, or one never read. */
    int getLeftOut() const noexcept { return leftOut; }

    static constexpr int tickIntervalMs = 10;
    static constexpr int resendEveryTicks = 5;
    static constexpr int giveUpAfterTicks = 21;

private:
    bool finish();
    /** Where a write stopped and what the controller holds, after the cause (may be empty). */
    juce::String describeStopped (const juce::String& cause) const;

    Heron::ParameterState* state;               // not owned
    const Heron::HeronReservedBytes* reserved;  // not owned; may be null
    Writes writes;
    bool readDirection;
    bool waiting = false;
    bool finished = false;
    std::vector<std::uint8_t> lastMessage; // raw bytes: resent as they went out
    std::uint8_t awaitedCommand = 0;
    std::uint8_t awaitedIndex = 0;
    int awaitedLength = 0; // payload bytes a read answer carries at least
    size_t position = 0;
    int sent = 0;
    int waitTicks = 0;
    int givenUp = 0;
    int leftOut = 0;
};
} // namespace Solvane
