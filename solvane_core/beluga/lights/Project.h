#pragma once

#include "LightOutput.h"
#include "LightRuntime.h"
#include "LightScheduler.h"
#include "Track.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
/** A light effect: its scheduler, shared run-time state, LED output and tracks, in that order. */
class Project
{
public:
    /** Without a clock, the scheduler runs on JUCE's counter and a message-thread timer. */
    explicit Project (AppEnvironment* env, std::unique_ptr<LightClock> clock = nullptr);
    ~Project();

    Project (const Project&) = delete;
    Project& operator= (const Project&) = delete;

    Track& addTrack (juce::String name);

    /** A press (or release) of the controller element at `position`, given to every track in order. */
    void handleInput (int position, bool pressed, int velocity);

    /** The signal a press makes: grey by velocity, layer 0, the current macros, drawn on `output`. */
    Signal makeInputSignal (int position, bool pressed, int velocity) const;

    LightScheduler scheduler;
    LightRuntime runtime;
    LightOutput output;
    std::vector<std::unique_ptr<Track>> tracks;
};
} // namespace Solvane::Beluga
