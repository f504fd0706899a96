#pragma once

#include "beluga/lights/Chain.h"
#include "beluga/lights/LightRuntime.h"
#include "beluga/lights/LightScheduler.h"
#include "beluga/lights/ManualLightClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Solvane::Beluga::Testing
{
/** One light as it left the chain: when, where and in which colour. */
struct Seen
{
    double time;
    int position;
    int r, g, b;

    bool operator== (const Seen& o) const
    {
        return std::abs (time - o.time) < 1e-6 && position == o.position && r == o.r && g == o.g && b == o.b;
    }
};

/** The clock fires on whole milliseconds: a fractional due time is met within one. */
inline ::testing::AssertionResult metWithin1Ms (const Seen& seenLight, const Seen& due)
{
    if (seenLight.position == due.position && seenLight.r == due.r && seenLight.g == due.g && seenLight.b == due.b && seenLight.time >= due.time - 1e-6
        && seenLight.time <= due.time + 1.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << seenLight.time << " ms, " << seenLight.position << "} is not {" << due.time << " ms, "
                                         << due.position << "} within 1 ms";
}

inline std::ostream& operator<< (std::ostream& out, const Seen& s)
{
    return out << "{" << s.time << " ms, " << s.position << ", (" << s.r << ", " << s.g << ", " << s.b << ")}";
}

/** A chain of operators on a project runtime whose scheduler runs on a stepped clock; everything
    that leaves the chain is recorded with its clock time. */
class LightOpsFixture : public ::testing::Test
{
protected:
    LightOpsFixture()
    {
        runtime.scheduler = &scheduler;
        chain.runtime = &runtime;
        chain.exit = [this] (SignalList list)
        {
            ++listsOut;
            for (const auto& s : list.signals)
                seen.push_back ({ scheduler.now(), s.position, s.color.r, s.color.g, s.color.b });
        };
        chain.reroute();
    }

    template <typename T>
    T& add (std::unique_ptr<T> device)
    {
        auto& ref = *device;
        chain.insert ((int) chain.devices.size(), std::move (device));
        return ref;
    }

    static Signal signalAt (int position, Color color = Color (63, 63, 63))
    {
        Signal s;
        s.position = (std::uint8_t) position;
        s.color = color;
        return s;
    }

    void press (int position, Color color = Color (63, 63, 63)) { chain.midiEnter (SignalList (signalAt (position, color))); }
    void release (int position) { chain.midiEnter (SignalList (signalAt (position, Color()))); }
    void stop() { chain.midiEnter (SignalList::stopList()); }
    void send (std::vector<Signal> signals)
    {
        SignalList list;
        list.signals = std::move (signals);
        chain.midiEnter (std::move (list));
    }

    /** Moves the clock to an absolute time, firing every due job on the way. */
    void at (double ms) { clock().advance (ms - scheduler.now()); }

    ManualLightClock& clock() { return static_cast<ManualLightClock&> (scheduler.getClock()); }

    std::vector<int> positionsSeen() const
    {
        std::vector<int> out;
        for (const auto& s : seen)
            out.push_back (s.position);
        return out;
    }

    LightScheduler scheduler { std::make_unique<ManualLightClock>() };
    LightRuntime runtime;
    Chain chain;
    std::vector<Seen> seen;
    int listsOut = 0;
};
} // namespace Solvane::Beluga::Testing
