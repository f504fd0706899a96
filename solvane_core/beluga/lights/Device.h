#pragma once

#include "LightEnums.h"
#include "SignalReceiver.h"
#include "Time.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace Solvane::Beluga
{
class Chain;
struct LightRuntime;

/** The base of every light-effect operator: a link of a chain with its own scheduled jobs. */
class Device : public SignalReceiver
{
public:
    Device (juce::String typeId, juce::String displayName);
    ~Device() override;

    /** Stop lists cancel the jobs, call `stopped` and pass on; ordinary lists reach `midiProcess` while
        enabled and pass unchanged while muted. */
    void midiEnter (SignalList list) final;

    /** The operator's behaviour: ordinary lists only, only while enabled; results leave through `invokeExit`. */
    virtual void midiProcess (SignalList list) = 0;

    /** Forgets held state; the jobs are already cancelled. */
    virtual void stopped() {}

    /** A new operator of the same kind, parameters and flags; links and runtime start fresh. */
    virtual std::unique_ptr<Device> clone (PurposeType purpose) const = 0;

    /** Called by `Chain::reroute` once `chain`, `index` and `runtime` are set. */
    virtual void rewire() {}

    /** Runs the callback at clock time `due` unless the operator is stopped or destroyed first. */
    void schedule (std::function<void()> callback, double due);

    /** Runs `tick` at `firstDue`, then again at each time it returns, until it returns a negative value. */
    void scheduleRecurring (double firstDue, std::function<double()> tick);

    /** The scheduler's clock time, 0 without a runtime. */
    double now() const;

    /** The duration of a Time at the project's tempo (120 without a runtime). */
    double durationMs (const Time& time) const;

    size_t numPendingJobs() const { return pendingJobs.size(); }

    /** Expires when the operator is destroyed: views that outlive their card watch it. */
    std::weak_ptr<bool> aliveToken() const { return alive; }

    const juce::String typeId;
    const juce::String displayName;
    Chain* chain = nullptr;
    int index = -1;
    bool enabled = true;
    bool collapsed = false;
    LightRuntime* runtime = nullptr;

    /** Called before every ordinary list with signals enters, also while muted (the card's activity dot). */
    std::function<void()> activityHook;

protected:
    /** Copies the flags a clone keeps. */
    std::unique_ptr<Device> withFlagsOf (std::unique_ptr<Device> copy) const;

private:
    std::set<std::int64_t> pendingJobs;
    std::int64_t nextJobId = 0;
    std::shared_ptr<bool> alive;
};
} // namespace Solvane::Beluga
