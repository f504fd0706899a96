// What the light-effect file fuzz targets share: the bytes as file text, a project on a stepped
// clock, and a fixed play of presses, releases, stops and clock steps over what was read.
#pragma once

#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Project.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace BelugaLightsFuzz
{
inline juce::var parse (const uint8_t* data, size_t size)
{
    return Solvane::Beluga::parseFileData (data, size);
}

inline std::unique_ptr<Solvane::Beluga::Project> makeProject()
{
    return std::make_unique<Solvane::Beluga::Project> (nullptr, std::make_unique<Solvane::Beluga::ManualLightClock>());
}

/** A play's budget of timer firings for a whole track or chain. Time moves only by firing the timer at
    each due time, and each firing runs every operator of the chain, so a long chain whose operators wake
    every few milliseconds spends most of an input in the play (a tenth of a second under the
    sanitizers); the operator target plays one operator at full length. Past the budget the play goes
    on at a standing clock: presses, releases and stops still run. The count depends on the input
    alone, so an input replays alike. */
constexpr int chainPlayFirings = 60;

/** Moves the clock on by `ms`, firing the timer at each due time on the way while fewer than `budget`
    firings have been spent. */
inline void advance (Solvane::Beluga::ManualLightClock& clock, double ms, int budget)
{
    const double end = clock.nowMs() + ms;
    while (clock.isTimerRunning() && clock.nextFireMs() <= end)
    {
        if (clock.firings >= budget)
            return;
        clock.fireNext();
    }
    clock.advance (end - clock.nowMs()); // nothing is due before the end: only time moves
}

/** Presses, holds, releases and stops on every track, with the clock stepped exactly, within `budget`
    timer firings; a hang shows as libFuzzer's time-out. */
inline void play (Solvane::Beluga::Project& project, int budget = std::numeric_limits<int>::max())
{
    auto& clock = static_cast<Solvane::Beluga::ManualLightClock&> (project.scheduler.getClock());
    const int keys[] = { 55, 11, 88, 19, 4 };
    for (int round = 0; round < 2; ++round)
    {
        for (auto key : keys)
        {
            project.handleInput (key, true, 100);
            advance (clock, 37.0, budget);
        }
        project.handleInput (55, true, 20); // a second press of a held key
        advance (clock, 700.0, budget);
        for (auto key : keys)
        {
            project.handleInput (key, false, 0);
            advance (clock, 13.0, budget);
        }
        advance (clock, 1500.0, budget);
        project.handleInput (23, true, 127);
        advance (clock, 120.0, budget);
        for (auto& track : project.tracks)
            track->stopAll();
        advance (clock, 500.0, budget);
    }
}

/** What a file the engine wrote must do: read back to the same text. */
inline void checkRoundTrip (const juce::var& written, const std::function<juce::var (const juce::var&)>& readAndWrite)
{
    const auto text = Solvane::Beluga::toFileText (written);
    const auto again = readAndWrite (Solvane::Beluga::parseFileText (text));
    if (Solvane::Beluga::toFileText (again) != text)
        std::abort();
}
} // namespace BelugaLightsFuzz
