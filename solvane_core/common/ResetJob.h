#pragma once

#include "UserPrompts.h"
#include "WorkerJob.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Solvane
{
class WorkerThread;

/**
    A reset of the controller (a factory reset, a restore of its settings) from its question's answer to its box. The
    reset goes out on the message thread; a controller that answers it is waited for in a window with an endless bar,
    and every way it ends raises one box, which the log line repeats: done when the controller confirmed it, what went
    out when it cannot, the cause when it was refused, unplugged or left unanswered.
*/
class ResetJob : public WorkerJob
{
public:
    /** write: the job's name, its window's and its boxes' title ("Factory Reset"); done: the box's words once the
        controller confirmed it. */
    ResetJob (AppEnvironment* environment, Device* device, const juce::String& write, const juce::String& done);

    /** Sends the reset with send() unless the controller takes no write (each guard says why in its box). A model
        whose controller does not answer a reset ends there, in a box that says it was sent and not confirmed; the
        others are waited for in the returned thread (null when none runs). Message thread. */
    static std::unique_ptr<WorkerThread> start (std::unique_ptr<ResetJob> job, bool controllerAnswers,
                                                const std::function<void()>& send);

    /** The controller's answer to the reset of this device's running reset job, if one runs: it ends at its next pass. */
    static void answeredFor (const Device* device);

    bool tick() override;
    int getTickIntervalMs() const override { return tickIntervalMs; }
    bool logsItsEnd() const override { return true; }
    bool tellsWhenCut() const override { return true; }
    // Its answer starts a read at once, which the job's end may find under way.
    bool wasConfirmed() const override { return done && ! refused; }
    juce::String describeOutcome() const override;
    juce::String describeCancel() const override;

    /** The controller's answer: whether it says the reset took place. The job ends at its next pass. */
    void answered (bool tookPlace = true) noexcept
    {
        refused = ! tookPlace;
        done = true;
    }
    bool hasTimedOut() const noexcept { return timedOut; }
    bool isOver() const noexcept { return done || timedOut; }
    const juce::String& getWrite() const noexcept { return write; }

    static constexpr int tickIntervalMs = 100;
    /** Passes before the reset is taken as unanswered (20 s). */
    static constexpr int timeoutTicks = 200;

protected:
    /** The box for the controller's answer: the done words, or that it refused. */
    virtual UserPrompts::BoxText describeAnswer (bool tookPlace) const;
    /** The box when the controller left the reset unanswered. */
    virtual UserPrompts::BoxText describeUnanswered() const;

private:
    const juce::String write, doneText;
    int ticks = 0;
    std::atomic<bool> done { false }, refused { false };
    bool timedOut = false;
};
} // namespace Solvane
