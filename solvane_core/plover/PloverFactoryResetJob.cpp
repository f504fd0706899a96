#include "PloverFactoryResetJob.h"
#include "common/UserPrompts.h"

namespace Solvane
{
PloverFactoryResetJob::PloverFactoryResetJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : WorkerJob (environmentToUse, deviceToUse)
{
    progress = 1.01; // above 1: an endless bar, since the controller says when it is done
    statusText = "Factory Reset...";
}

bool PloverFactoryResetJob::tick()
{
    if (done)
        return false;

    if (++ticks < timeoutTicks)
        return true;

    timedOut = true;
    juce::Logger::writeToLog ("PloverFactoryResetThreadV010000: no answer to the factory reset");
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Factory Reset",
                                            "The controller did not confirm the factory reset. "
                                            "Check its connection and sync it to see its settings.",
                                            "OK");
    return false;
}
} // namespace Solvane
