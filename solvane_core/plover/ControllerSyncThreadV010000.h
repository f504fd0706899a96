#pragma once

#include "ControllerSyncJob.h"

namespace Solvane
{
/** Runs a control's settings read in its own thread, without a window: one pass every 100 ms with
    the message thread locked. */
class ControllerSyncThreadV010000 : public juce::Thread
{
public:
    ControllerSyncThreadV010000 (AppEnvironment* environment, Device* device, int control);
    ~ControllerSyncThreadV010000() override;

    void run() override;

    ControllerSyncJob& getJob() noexcept { return job; }

    /** A stop waits until the thread has ended: a thread killed after a limit can leave the message lock held. */
    void stop();

private:
    ControllerSyncJob job;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerSyncThreadV010000)
};
} // namespace Solvane
