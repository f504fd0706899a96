#pragma once

#include "common/ResetJob.h"

namespace Solvane
{
/**
    The Heron's factory reset of one preset or all: its answer carries a result, which its own boxes tell
    ("Device reset Successful" or "Failed", naming what was reset); it is waited for up to 10 s.
*/
class HeronResetJob : public ResetJob
{
public:
    /** reset: what the reset concerns in its box ("The M 3 preset is reseted"). */
    HeronResetJob (AppEnvironment* environment, Device* device, const juce::String& reset);

    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** Passes of timeoutTicks make the 10 s the controller is given to answer. */
    static constexpr int tickIntervalMs = 50;

protected:
    UserPrompts::BoxText describeAnswer (bool tookPlace) const override;
    UserPrompts::BoxText describeUnanswered() const override;

private:
    const juce::String reset;
};
} // namespace Solvane
