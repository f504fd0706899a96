#include "ControllerSyncThreadV010000.h"
#include "common/WorkerThread.h"

namespace Solvane
{
ControllerSyncThreadV010000::ControllerSyncThreadV010000 (AppEnvironment* environment, Device* device, int control)
    : juce::Thread ("PloverControllerSyncThread"),
      job (environment, device, control)
{
}

ControllerSyncThreadV010000::~ControllerSyncThreadV010000()
{
    stop();
}

void ControllerSyncThreadV010000::stop()
{
    // The wait between passes is woken by the stop, the wait for the message thread aborted by it (the lock
    // listens to this thread), so the thread ends as soon as a pass in progress has.
    stopThread (WorkerThread::untilEnded);
}

void ControllerSyncThreadV010000::run()
{
    const int overrideMs = WorkerThread::getTickOverrideMs();
    const int interval = overrideMs > 0 ? overrideMs : job.getTickIntervalMs();

    while (! threadShouldExit())
    {
        if (wait (interval) || threadShouldExit())
            return;

        const juce::MessageManagerLock lock (this);
        if (! lock.lockWasGained())
            return;

        if (! job.tick())
            return;
    }
}
} // namespace Solvane
