#pragma once

#include <array>
#include <functional>

namespace Solvane::Beluga
{
class LightScheduler;
class LightOutput;

/** The run-time state every operator of one project shares. */
struct LightRuntime
{
    int bpm = 120;
    /** The project's four macro values, each 1..100; copied into every new signal. */
    std::array<int, 4> macros { 1, 1, 1, 1 };
    LightScheduler* scheduler = nullptr;
    /** Stops every track and blanks the output (the Clear operator calls it). */
    std::function<void()> clearHook;
    /** The output for an output index (the Output operator asks it). */
    std::function<LightOutput* (int)> outputLookup;
};
} // namespace Solvane::Beluga
