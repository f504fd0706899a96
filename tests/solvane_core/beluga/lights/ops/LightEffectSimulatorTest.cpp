// A light-effect project file read the way the Light Effects page reads it, whose output is the
// hub's selected controller: a simulated Beluga through the port folder, which records every LED
// change. The press at 55 must light the expected LEDs in order, each at its due time.
#include "../../../FakeAppEnvironment.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Project.h"

#include "ThreeTrackProjectFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using namespace Solvane::Beluga;

using lighttest::projectFile;

struct Due
{
    double time;
    int led, type, r, g, b;
};

class LightEffectSimulatorTest : public SimHubFixture<SimBeluga>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        startSimAndHub (folder.get());
    }
};

TEST_F (LightEffectSimulatorTest, APressLightsTheSimulatedBelugaInOrderAndOnTime)
{
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this]
    {
        return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device->getStatus() == Solvane::DEVICE_READY;
    }, 60000));

    // The engine's time is stepped: each change is stamped with the engine time at which it went out, once
    // the controller has taken everything sent, so neither a slow machine nor a late port moves a verdict.
    auto ownClock = std::make_unique<ManualLightClock>();
    auto& clock = *ownClock;
    Project project (&hub->getEnvironment(), std::move (ownClock));
    juce::String error;
    ASSERT_TRUE (applyProject (parseFileText (projectFile), project, error)) << error;

    struct Stamped
    {
        double time;
        SimBeluga::LedChange change;
    };
    std::vector<Stamped> stamped;
    const auto before = sim->getLedChanges().size();
    const auto collect = [&]
    {
        settleTraffic();
        const auto changes = sim->getLedChanges();
        for (auto i = before + stamped.size(); i < changes.size(); ++i)
            stamped.push_back ({ clock.nowMs(), changes[i] });
    };
    const auto stepTo = [&] (double until)
    {
        while (clock.nowMs() < until)
        {
            clock.advance (1.0);
            collect();
        }
    };

    const double pressed = clock.nowMs();
    project.handleInput (55, true, 127);
    collect();
    stepTo (pressed + 100.0);
    const double released = clock.nowMs();
    project.handleInput (55, false, 0);
    collect();
    stepTo (pressed + 900.0);

    // Colours of three 7-bit components (type 3); LEDs 46, 47 and 48 are positions 53, 54 and 55.
    const Due dues[] = {
        { pressed, 46, 3, 127, 127, 127 },       { released, 46, 3, 0, 0, 0 },           { pressed + 250, 46, 3, 127, 127, 127 },
        { released + 250, 46, 3, 0, 0, 0 },      { pressed + 500, 46, 3, 127, 127, 127 }, { released + 500, 46, 3, 0, 0, 0 },
        { pressed, 47, 3, 127, 0, 0 },           { pressed + 300, 47, 3, 0, 0, 0 },
        { pressed, 48, 3, 127, 0, 0 },           { pressed + 1000.0 * 13 / 60, 48, 3, 0, 127, 0 }, { pressed + 400, 48, 3, 0, 0, 0 },
    };

    std::map<int, std::vector<Stamped>> seen;
    for (const auto& s : stamped)
        seen[s.change.led].push_back (s);

    // The engine gathers changes into frames: a change goes out with the first frame at or after its time.
    const double frameMs = clock.intervals.empty() ? 1.0 : (double) clock.intervals.back();
    std::map<int, size_t> next;
    for (const auto& due : dues)
    {
        auto& index = next[due.led];
        ASSERT_LT (index, seen[due.led].size()) << "LED " << due.led << " due at +" << due.time - pressed;
        const auto& got = seen[due.led][index++];
        EXPECT_EQ (got.change.value, (SimBeluga::Led { (uint8_t) due.type, (uint8_t) due.r, (uint8_t) due.g, (uint8_t) due.b }))
            << "LED " << due.led;
        EXPECT_GE (got.time, std::floor (due.time)) << "LED " << due.led << " early";
        EXPECT_LE (got.time, due.time + frameMs + 1.0) << "LED " << due.led << " late";
    }
    for (const auto& [led, list] : seen)
        EXPECT_EQ (next[led], list.size()) << "LED " << led << " changed more often than due";
}
} // namespace
