/*
 * Turns controller presses into signals for the tracks, which share one runtime, scheduler and
 * output.
 */
#include "Project.h"

namespace Solvane::Beluga
{
Project::Project (AppEnvironment* env, std::unique_ptr<LightClock> clock)
    : scheduler (std::move (clock)), output (env, &scheduler)
{
    runtime.scheduler = &scheduler;
    runtime.clearHook = [this]
    {
        // Tracks let go of their lights before the screen is blacked out.
        for (auto& track : tracks)
            track->stopAll();

        output.getScreen().clear();
    };
    runtime.outputLookup = [this] (int) { return &output; };
}

Project::~Project()
{
    // Tracks go last to first, while the scheduler, runtime and output they point to still exist.
    while (! tracks.empty())
        tracks.pop_back();
}

Track& Project::addTrack (juce::String name)
{
    tracks.push_back (std::make_unique<Track> (&runtime, &output, std::move (name)));
    return *tracks.back();
}

Signal Project::makeInputSignal (int position, bool pressed, int velocity) const
{
    int v = 0;

    // A press is at least 1, since 0 would make it a release: velocity 1 gives 1, 100 gives 50,
    // 127 gives 63.
    if (pressed)
        v = velocity < 2 ? 1 : juce::jmin (velocity / 2, 63);

    Signal signal;
    signal.output = const_cast<LightOutput*> (&output);
    signal.color = { v, v, v };
    signal.macros = runtime.macros;
    signal.hasPosition = true;
    signal.position = (std::uint8_t) (position > 100 || position < 0 ? 11 : position);
    signal.range = 200;
    return signal;
}

void Project::handleInput (int position, bool pressed, int velocity)
{
    // Built anew for each track, so a macro changed in the meantime shows in the next track's
    // signal.
    for (auto& track : tracks)
        track->input (makeInputSignal (position, pressed, velocity));
}
} // namespace Solvane::Beluga
