#pragma once

#include "LightClock.h"
#include "SignalList.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Solvane::Beluga
{
class Screen;

/** A project's only clock and timer: runs operators' due callbacks, lays the lists that leave the tracks
    on their outputs' screens, and emits the changed lights at most 60 times a second. */
class LightScheduler
{
public:
    /** Without a clock, JUCE's counter and a message-thread timer are used. */
    explicit LightScheduler (std::unique_ptr<LightClock> clock = nullptr);
    ~LightScheduler();

    LightScheduler (const LightScheduler&) = delete;
    LightScheduler& operator= (const LightScheduler&) = delete;

    /** Milliseconds since the scheduler was made. */
    double now() const;

    /** Runs the callback at the first iteration at or after `due` (a clock time); equal times keep their order. */
    void schedule (std::function<void()> callback, double due);

    /** Takes a list that left a track; it is applied at the next iteration. */
    void queue (SignalList list);

    void registerScreen (Screen* screen);
    void unregisterScreen (Screen* screen);
    bool isRegistered (const Screen* screen) const;

    /** A screen owner changed its pixels itself and wants a frame. */
    void requestEmit();

    /** One step: due callbacks, pending lists, emission planning. Plain and steppable. */
    void runIteration();

    /** What the timer runs: an iteration, then the timer sleeps until the next due time or stops. */
    void timerCallback();

    LightClock& getClock() { return *clock; }
    double getNextEmitMs() const { return nextEmitMs; }
    double getLastEmitMs() const { return lastEmitMs; }
    size_t numDueTimes() const { return dueCallbacks.size(); }

    /** At least this long between two emissions (60 frames a second). */
    static constexpr double frameMs = 1000.0 / 60.0;
    /** Changes are gathered at least this long before they are sent. */
    static constexpr double gatherMs = 1000.0 / 240.0;
    /** The longest the timer sleeps at once; a far due time is reached by re-arming. */
    static constexpr int maxIntervalMs = 60000;

private:
    void wakeSoon();
    void startTimerFor (int intervalMs);

    std::unique_ptr<LightClock> clock;
    double startMs = 0.0;
    std::vector<SignalList> pendingLists;
    std::map<double, std::vector<std::function<void()>>> dueCallbacks;
    std::vector<Screen*> screens;
    bool emitRequested = false;
    double nextEmitMs = -1.0;
    double lastEmitMs = -1000000000.0;
    double timerDueMs = 0.0; // clock time of the running timer's next call
};
} // namespace Solvane::Beluga
