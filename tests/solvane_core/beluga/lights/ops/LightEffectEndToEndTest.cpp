// A light-effect project file read the way the Light Effects page reads it, played in real time on
// JUCE's timer: the LED messages that leave the project, with their arrival times, against the due
// times of the operators.
#include "../../../FakeAppEnvironment.h"
#include "beluga/lights/LightFiles.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Project.h"

#include "TestHelpers.h"
#include "ThreeTrackProjectFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
using namespace Solvane::Beluga;

/** Every LED change the controller would receive, with the time it left. */
class LedRecorder : public FakeAppEnvironment
{
public:
    struct Change
    {
        double time;
        int led, r, g, b;
    };

    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description) override
    {
        FakeAppEnvironment::sendToMidiOutputs (message, description);
        const auto now = clock();
        const auto* data = message.getSysExData();
        const int size = message.getSysExDataSize();
        if (size < 8 || data[7] != 0x70)
            return;
        for (int i = 8; i + 4 < size; i += 5)
            changes.push_back ({ now, data[i + 1], data[i + 2], data[i + 3], data[i + 4] });
    }

    std::vector<Change> changes;
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
};

using lighttest::projectFile;

struct Due
{
    double time;
    int led, r, g, b;
};

/** Plays the file: a press at 55, its release 100 ms later. On the stepped clock every change must
    leave within one frame of its due time, in order and in its colour. In real time a loaded machine
    stalls the timer for any number of frames, and a stalled frame sends only where the effect has got
    to by then: the verdict is that JUCE's timer drives the engine, lighting LEDs in colours they are due
    to take, nothing before the press, all dark at the end. */
bool play (bool stepped, std::vector<std::string>& problems)
{
    LedRecorder env;
    auto owned = std::make_unique<ManualLightClock>();
    auto* manual = owned.get();
    Project project (&env, stepped ? std::move (owned) : nullptr);
    if (stepped)
        env.clock = [&project] { return project.scheduler.now(); };
    juce::String error;
    if (! applyProject (parseFileText (projectFile), project, error))
    {
        problems.push_back ("not read: " + error.toStdString());
        return false;
    }

    const auto loopFor = [&] (double until)
    {
        if (stepped)
            manual->advance (until - env.clock());
        else
            while (env.clock() < until)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    };
    // In real time, the effect has ended once every LED is dark again (a stalled timer ends it later).
    const auto allDark = [&env]
    {
        std::map<int, bool> lit;
        for (const auto& c : env.changes)
            lit[c.led] = c.r != 0 || c.g != 0 || c.b != 0;
        return lit.size() == 3 && std::none_of (lit.begin(), lit.end(), [] (const auto& l) { return l.second; });
    };

    const double pressed = env.clock();
    project.handleInput (55, true, 127);
    loopFor (pressed + 100.0);
    const double released = env.clock();
    project.handleInput (55, false, 0);
    loopFor (pressed + 900.0);
    if (! stepped)
        pumpUntil (allDark);

    // LEDs 46, 47 and 48 are positions 53, 54 and 55 (row 5, columns 3 to 5).
    const Due dues[] = {
        { pressed, 46, 127, 127, 127 },       { released, 46, 0, 0, 0 },          { pressed + 250, 46, 127, 127, 127 },
        { released + 250, 46, 0, 0, 0 },      { pressed + 500, 46, 127, 127, 127 }, { released + 500, 46, 0, 0, 0 },
        { pressed, 47, 127, 0, 0 },           { pressed + 300, 47, 0, 0, 0 },
        { pressed, 48, 127, 0, 0 },           { pressed + 1000.0 * 13 / 60, 48, 0, 127, 0 }, { pressed + 400, 48, 0, 0, 0 },
    };

    std::map<int, std::vector<LedRecorder::Change>> seen;
    for (const auto& c : env.changes)
        seen[c.led].push_back (c);

    if (! stepped)
    {
        bool anyLit = false;
        for (const auto& c : env.changes)
        {
            const auto name = "LED " + std::to_string (c.led) + ": ";
            const bool due = std::any_of (std::begin (dues), std::end (dues), [&c] (const Due& d)
            {
                return d.led == c.led && d.r == c.r && d.g == c.g && d.b == c.b;
            });
            if (! due)
                problems.push_back (name + "a colour it never takes");
            else if (c.time < pressed - 1.0)
                problems.push_back (name + "changed before the press");
            anyLit = anyLit || c.r != 0 || c.g != 0 || c.b != 0;
        }
        if (! anyLit)
            problems.push_back ("nothing lit");
        if (! allDark())
            problems.push_back ("still lit at the end");
        return problems.empty();
    }

    const double budget = 1000.0 / 60.0;
    std::map<int, size_t> next;
    for (const auto& due : dues)
    {
        const auto name = "LED " + std::to_string (due.led) + " due at +" + std::to_string (due.time - pressed) + " ms: ";
        auto& index = next[due.led];
        const auto& list = seen[due.led];
        if (index >= list.size())
        {
            problems.push_back (name + "missing");
            return false;
        }
        const auto& got = list[index++];
        if (got.r != due.r || got.g != due.g || got.b != due.b)
            problems.push_back (name + "wrong colour");
        else if (got.time < due.time - 1.0)
            problems.push_back (name + "early by " + std::to_string (due.time - got.time) + " ms");
        else if (got.time > due.time + budget)
            problems.push_back (name + "late by " + std::to_string (got.time - due.time) + " ms");
    }
    for (const auto& [led, list] : seen)
        if (next[led] != list.size())
            problems.push_back ("LED " + std::to_string (led) + ": more changes than due");
    return problems.empty();
}

TEST (LightEffectEndToEnd, APressLightsThePatternTheFadeAndTheLoopWithinAFrame)
{
    std::vector<std::string> problems;
    EXPECT_TRUE (play (true, problems)) << (problems.empty() ? std::string() : problems.front());
}

TEST (LightEffectEndToEnd, APressLightsThePatternTheFadeAndTheLoopInRealTime)
{
    std::vector<std::string> problems;
    EXPECT_TRUE (play (false, problems)) << (problems.empty() ? std::string() : problems.front());
}
} // namespace
