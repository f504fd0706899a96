// What the light-effect file fuzz targets share: the bytes as file text, a project on a stepped
// clock, and a fixed play of presses, releases, stops and clock steps over what was read.
#pragma once

#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Project.h"

#include <cstdint>
#include <cstdlib>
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

/** Presses, holds, releases and stops on every track, with the clock stepped exactly; a hang shows
    as libFuzzer's time-out. */
inline void play (Solvane::Beluga::Project& project)
{
    auto& clock = static_cast<Solvane::Beluga::ManualLightClock&> (project.scheduler.getClock());
    const int keys[] = { 55, 11, 88, 19, 4 };
    for (int round = 0; round < 2; ++round)
    {
        for (auto key : keys)
        {
            project.handleInput (key, true, 100);
            clock.advance (37.0);
        }
        project.handleInput (55, true, 20); // a second press of a held key
        clock.advance (700.0);
        for (auto key : keys)
        {
            project.handleInput (key, false, 0);
            clock.advance (13.0);
        }
        clock.advance (1500.0);
        project.handleInput (23, true, 127);
        clock.advance (120.0);
        for (auto& track : project.tracks)
            track->stopAll();
        clock.advance (500.0);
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
