// A light-effect project file read the way the Light Effects page reads it, whose output is the
// hub's selected controller: a simulated Beluga through the port folder, which records every LED
// change with its arrival time. The press at 55 must light the expected LEDs in order, never early.
#include "../../../FakeAppEnvironment.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/Project.h"

#include "ThreeTrackProjectFile.h"

#include <gtest/gtest.h>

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
    // Ready, its page shown and painted: the press must not share the message thread with that.
    ASSERT_TRUE (tickHubUntil ([this]
    {
        return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device->getStatus() == Solvane::DEVICE_READY;
    }, 30000));
    pumpUntil ([] { return false; }, 500);

    Project project (&hub->getEnvironment());
    juce::String error;
    ASSERT_TRUE (applyProject (parseFileText (projectFile), project, error)) << error;

    const auto clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
    const auto loopFor = [&] (double until)
    {
        while (clock() < until)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    };

    const auto before = sim->getLedChanges().size();
    const double pressed = clock();
    project.handleInput (55, true, 127);
    loopFor (pressed + 100.0);
    const double released = clock();
    project.handleInput (55, false, 0);
    loopFor (pressed + 900.0);
    ASSERT_TRUE (pumpUntil ([&] { return sim->getLedChanges().size() >= before + 11; }, 10000));

    // Colours of three 7-bit components (type 3); LEDs 46, 47 and 48 are positions 53, 54 and 55.
    const Due dues[] = {
        { pressed, 46, 3, 127, 127, 127 },       { released, 46, 3, 0, 0, 0 },           { pressed + 250, 46, 3, 127, 127, 127 },
        { released + 250, 46, 3, 0, 0, 0 },      { pressed + 500, 46, 3, 127, 127, 127 }, { released + 500, 46, 3, 0, 0, 0 },
        { pressed, 47, 3, 127, 0, 0 },           { pressed + 300, 47, 3, 0, 0, 0 },
        { pressed, 48, 3, 127, 0, 0 },           { pressed + 1000.0 * 13 / 60, 48, 3, 0, 127, 0 }, { pressed + 400, 48, 3, 0, 0, 0 },
    };

    const auto changes = sim->getLedChanges();
    std::map<int, std::vector<SimBeluga::LedChange>> seen;
    for (size_t i = before; i < changes.size(); ++i)
        seen[changes[i].led].push_back (changes[i]);

    std::map<int, size_t> next;
    double latest = 0.0;
    for (const auto& due : dues)
    {
        auto& index = next[due.led];
        ASSERT_LT (index, seen[due.led].size()) << "LED " << due.led << " due at +" << due.time - pressed;
        const auto& got = seen[due.led][index++];
        EXPECT_EQ (got.value, (SimBeluga::Led { (uint8_t) due.type, (uint8_t) due.r, (uint8_t) due.g, (uint8_t) due.b })) << "LED " << due.led;
        EXPECT_GE (got.timeMs, due.time - 1.0) << "LED " << due.led << " early";
        // The port folder and a loaded machine add to the frame of gathering: a budget of many frames.
        EXPECT_LE (got.timeMs, due.time + 250.0) << "LED " << due.led << " late";
        latest = std::max (latest, got.timeMs - due.time);
    }
    for (const auto& [led, list] : seen)
        EXPECT_EQ (next[led], list.size()) << "LED " << led << " changed more often than due";
    std::cout << "latest LED change after its due time: " << latest << " ms" << std::endl;
}
} // namespace
