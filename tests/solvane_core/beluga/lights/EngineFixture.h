#pragma once

#include "../../FakeAppEnvironment.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Project.h"

#include <gtest/gtest.h>

namespace Solvane::Beluga::Testing
{
/** A project on a stepped clock whose output sends into a recording environment. */
struct EngineFixture : ::testing::Test
{
    EngineFixture()
    {
        auto owned = std::make_unique<ManualLightClock>();
        clock = owned.get();
        project = std::make_unique<Project> (&env, std::move (owned));
    }

    /** Lets the scheduler run until nothing is due, pending or planned (bounded). */
    void settle (int maxFirings = 10000)
    {
        for (int i = 0; i < maxFirings && clock->fireNext(); ++i)
        {
        }
    }

    /** A press signal on the project's output. */
    Signal press (int position, Color color = { 63, 63, 63 }) const
    {
        auto s = project->makeInputSignal (position, true, 127);
        s.color = color;
        return s;
    }

    Signal release (int position) const { return project->makeInputSignal (position, false, 0); }

    FakeAppEnvironment env;
    ManualLightClock* clock = nullptr;
    std::unique_ptr<Project> project;
};

/** An operator that records what reaches it and passes it on. */
struct Recorder
{
    std::vector<SignalList> lists;

    std::function<void (SignalList)> sink()
    {
        return [this] (SignalList list) { lists.push_back (std::move (list)); };
    }

    std::vector<int> positions() const
    {
        std::vector<int> result;
        for (auto& l : lists)
            for (auto& s : l.signals)
                result.push_back (s.position);
        return result;
    }
};
} // namespace Solvane::Beluga::Testing
