#pragma once

#include "common/WorkerJob.h"

namespace Solvane
{
/**
    Program Mode's "Save to USER1/USER2": sends the store command once, then waits for the
    controller's answer. The person is told how it ended once it has: stored, refused, no answer
    within answerLimitTicks, or cancelled.
*/
class BelugaProgramSaveJob : public WorkerJob
{
public:
    BelugaProgramSaveJob (AppEnvironment* environment, Device* device, std::uint8_t slot);

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return true; }
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** The controller's answer to the store command, the body without F0 (message thread). */
    void answer (const std::uint8_t* body, int size);

    enum class Outcome
    {
        running,
        saved,
        refused,
        silent,
        cancelled
    };

    Outcome getOutcome() const noexcept { return outcome; }
    bool isWaiting() const noexcept { return sent && outcome == Outcome::running; }

    static constexpr int tickIntervalMs = 10;
    static constexpr int answerLimitTicks = 500; // 5 s

private:
    bool end (Outcome how);
    juce::String slotName() const;

    const std::uint8_t slot;
    bool sent = false;
    int answered = -1; // the answer's byte 8 once it came
    int waitTicks = 0;
    Outcome outcome = Outcome::running;
};
} // namespace Solvane
