#include "LightScheduler.h"

#include "JuceLightClock.h"
#include "LightOutput.h"
#include "Screen.h"

#include <algorithm>
#include <cmath>

namespace Solvane::Beluga
{
LightScheduler::LightScheduler (std::unique_ptr<LightClock> clockToUse)
    : clock (clockToUse != nullptr ? std::move (clockToUse) : std::make_unique<JuceLightClock>())
{
    startMs = clock->nowMs();
    clock->onTimer = [this] { timerCallback(); };
}

LightScheduler::~LightScheduler()
{
    clock->stopTimer();
    clock->onTimer = nullptr;
}

double LightScheduler::now() const
{
    return clock->nowMs() - startMs;
}

void LightScheduler::wakeSoon()
{
    // A timer asleep until a far due time (a long Delay) would hold back everything that comes
    // meanwhile: bring it forward. One already due within the next millisecond is left alone, so a
    // stream of calls cannot keep pushing it back.
    if (! clock->isTimerRunning() || timerDueMs > clock->nowMs() + 1.0)
        startTimerFor (1);
}

void LightScheduler::startTimerFor (int intervalMs)
{
    timerDueMs = clock->nowMs() + intervalMs;
    clock->startTimer (intervalMs);
}

void LightScheduler::schedule (std::function<void()> callback, double due)
{
    // A NaN key would break the ordered map; such a time is simply due now.
    if (std::isnan (due))
        due = now();

    dueCallbacks[due].push_back (std::move (callback));
    wakeSoon();
}

void LightScheduler::queue (SignalList list)
{
    pendingLists.push_back (std::move (list));
    wakeSoon();
}

void LightScheduler::registerScreen (Screen* screen)
{
    if (screen != nullptr && ! isRegistered (screen))
        screens.push_back (screen);
}

void LightScheduler::unregisterScreen (Screen* screen)
{
    screens.erase (std::remove (screens.begin(), screens.end(), screen), screens.end());
}

bool LightScheduler::isRegistered (const Screen* screen) const
{
    return std::find (screens.begin(), screens.end(), screen) != screens.end();
}

void LightScheduler::requestEmit()
{
    emitRequested = true;
    wakeSoon();
}

void LightScheduler::runIteration()
{
    const double start = now();

    // Only what was due when the iteration began runs now: a callback that re-arms itself at once
    // (a period of 0 read from a file) waits for the next timer call instead of never returning.
    std::vector<std::function<void()>> due;

    while (! dueCallbacks.empty() && start >= dueCallbacks.begin()->first)
    {
        auto node = dueCallbacks.extract (dueCallbacks.begin());

        for (auto& callback : node.mapped())
            due.push_back (std::move (callback));
    }

    for (auto& callback : due)
        callback();

    const double current = now();
    bool changed = false;
    auto lists = std::move (pendingLists);
    pendingLists.clear();

    for (auto& list : lists)
        for (auto& signal : list.signals)
        {
            if (signal.output == nullptr)
                continue;

            changed = true;

            if (signal.position <= 100)
                signal.output->getScreen().pixels[signal.position].midiEnter (signal);
        }

    if ((changed || emitRequested) && nextEmitMs < 0.0)
    {
        nextEmitMs = std::max (lastEmitMs + frameMs, current + gatherMs);
        emitRequested = false;
        return;
    }

    if (nextEmitMs >= 0.0 && current > nextEmitMs)
    {
        // A screen may unregister while it emits, so walk a copy.
        const auto toEmit = screens;

        for (auto* screen : toEmit)
            if (isRegistered (screen))
                screen->snapshotAndEmit();

        lastEmitMs = current;
        nextEmitMs = -1.0;
    }
}

void LightScheduler::timerCallback()
{
    runIteration();

    if (nextEmitMs < 0.0 && dueCallbacks.empty() && pendingLists.empty() && ! emitRequested)
    {
        clock->stopTimer();
        return;
    }

    double next = nextEmitMs >= 0.0 ? std::min (nextEmitMs, 1e18) : 1e18;

    if (! dueCallbacks.empty())
        next = std::min (next, dueCallbacks.begin()->first);

    int interval = 1;

    if (next < 1e17)
    {
        const double wait = std::ceil (next - now());

        // A due time from a large file value would overflow a whole-millisecond interval: sleep at
        // most maxIntervalMs and look again.
        if (wait > 1.0)
            interval = wait < (double) maxIntervalMs ? (int) wait : maxIntervalMs;
    }

    startTimerFor (interval);
}
} // namespace Solvane::Beluga
