#pragma once

namespace Solvane::Beluga
{
/** A duration setting: a tempo-synced note length (`step`) or free milliseconds. */
struct Time
{
    int step = 5;
    bool mode = true;
    int free = 1000;
    int freeMin = 0;
    int freeMax = 2147483647;

    /** Milliseconds at a tempo: 2^(step - 7) x 240000 / bpm when synced, else `free`. */
    double durationMs (int bpm) const;
};

namespace Length
{
    /** The note length of each step as a fraction of one 4/4 bar. */
    extern const char* const stepName[10];
}
} // namespace Solvane::Beluga
