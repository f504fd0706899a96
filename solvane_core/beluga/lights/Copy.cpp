/*
 * Repeats each incoming signal at other positions: all at once, one after another along a path, or
 * at a random pick that may keep moving. midiProcess() gets the first lights from copyCalc(),
 * scheduled callbacks add later ones, and both go through screenOutput(), which counts the copies
 * holding a light so that overlapping ones do not switch each other off. The maps are keyed by the
 * signal with its colour set to a fixed one, so that a press and its release find the same entry.
 */
#include "Copy.h"

#include "LightEasing.h"
#include "LightTiming.h"

#include <algorithm>

namespace Solvane::Beluga
{
namespace
{
    Signal placed (const Signal& signal, int position)
    {
        Signal copy = signal;
        copy.hasPosition = true;
        copy.position = (std::uint8_t) position;
        return copy;
    }

    Signal inColor (Signal signal, Color color)
    {
        signal.color = color;
        return signal;
    }

    const Color white (63, 63, 63);
} // namespace

Copy::Copy() : Copy (Time { 5, false, 500 }, 1.0, 0.0, false, false, false, CopyType::Static, GridType::Full, false, {}, {}) {}

Copy::Copy (Time t, double g, double p, bool b, bool r, bool inf, CopyType m, GridType gr, bool w, std::vector<Offset> o, std::vector<int> a)
    : Device ("copy", "Copy"), time (LightTiming::bounded (t, 1, 5000)), gate (g), pinch (p), bilateral (b), reverse (r), infinite (inf),
      copyMode (m), grid (gr), wrap (w), offsets (std::move (o)), angles (std::move (a))
{
}

void Copy::interpolatePath (std::vector<int>& out, double x0, double y0, double x1, double y1, int angle) const
{
    CopyPath::interpolatePath (out, x0, y0, x1, y1, angle, (int) grid, wrap);
}

std::vector<int> Copy::buildValidOffsets (const Signal& signal) const
{
    return CopyPath::buildValidPositions (signal.position, offsets, angles, (int) copyMode, (int) grid, wrap);
}

double Copy::stepInterval() const
{
    return LightTiming::period (durationMs (time) * gate);
}

// A press raises the light's count and always goes out; a release goes out only when it ends the
// last hold. If two copies light one pad, the count is 2: the first release lowers it to 1 and is
// held back, the second lowers it to 0 and passes. With `emit` false only the counts change.
void Copy::screenOutput (std::vector<Signal> signals, bool emit)
{
    SignalList out;
    for (auto& light : signals)
    {
        const Signal key = inColor (light, white);
        auto& count = litCounts[key];
        if (light.isOn())
        {
            ++count;
            out.signals.push_back (std::move (light));
            continue;
        }
        const int before = count;
        count = before - 1;
        // Another copy still holds this position lit.
        if (before <= 1)
            out.signals.push_back (std::move (light));
    }
    if (emit)
        invokeExit (std::move (out));
}

// Returns the first light and schedules the rest. A release takes the same route with the off
// colour, so the lights go out in the order they came on. The path must hold at least one entry.
SignalList Copy::animate (const Signal& signal, bool emit, std::vector<int> path)
{
    if (reverse)
        std::reverse (path.begin(), path.end());

    const size_t n = path.size();
    const double interval = stepInterval();
    // Five entries at 100 ms take 400 ms from first to last; one or two entries count as a single
    // interval.
    const double total = n >= 3 ? interval * (double) (n - 1) : interval;
    const double start = now();
    // Shared pointers let the callback and any copies of it advance the same counter and due time.
    auto counter = std::make_shared<size_t> (0);
    auto due = std::make_shared<double> (start + LightEasing::warp (interval, total, pinch, bilateral));

    scheduleRecurring (*due, [this, signal, path, counter, due, emit, total]() -> double
    {
        const size_t k = ++*counter;
        if (k >= path.size())
            return -1.0;
        // A negative entry lights nothing but still takes up its step.
        if (path[k] >= 0)
            screenOutput ({ placed (signal, path[k]) }, emit);
        if (k + 1 >= path.size())
            return -1.0;
        // The warped difference between two steps is added to the last due time and not to now(),
        // so a late turn does not push back the ones after it. The step length is read anew, so a
        // changed time or gate reaches a running animation.
        const double step = stepInterval();
        *due += LightEasing::warp ((double) (k + 1) * step, total, pinch, bilateral) - LightEasing::warp ((double) k * step, total, pinch, bilateral);
        return *due;
    });

    // The first entry lights at once: the pressed key, or with `reverse` the far end of the path,
    // so that every entry lights once.
    SignalList result;
    if (path.front() >= 0)
        result.signals.push_back (placed (signal, path.front()));
    return result;
}

// A press picks one entry, which then moves at each interval until the release. The release looks
// up the entry shown last, so it darkens the pad that is lit at that moment.
SignalList Copy::randomLoop (const Signal& signal, const std::vector<int>& valid)
{
    SignalList result;
    const Signal key = inColor (signal, white);
    const auto found = randomPicks.find (key);
    if (found != randomPicks.end())
    {
        const int index = found->second;
        // The loop ends at its next turn when it finds the pick gone (or a newer generation).
        if (signal.isOff())
            randomPicks.erase (found);
        // The offsets may have shrunk since the press: no target is defined then.
        if (index >= 0 && (size_t) index < valid.size())
            result.signals.push_back (placed (signal, valid[(size_t) index]));
        return result;
    }
    // A release with no pick on record has nothing to turn off.
    if (signal.isOff())
        return result;

    const int n = (int) valid.size();
    const int index = random.nextInt (n);
    randomPicks[key] = index;
    // A release and a new press can both come before the old loop's next turn. That loop then
    // finds a pick again, but with a newer number, and ends; otherwise two loops would move the
    // same pick.
    const int generation = ++loopGenerations[key];
    if (n >= 2)
    {
        const double interval = stepInterval();
        scheduleRecurring (now() + interval, [this, key, signal, n, interval, generation]() -> double
        {
            const auto pick = randomPicks.find (key);
            if (pick == randomPicks.end())
                return -1.0;
            const auto live = loopGenerations.find (key);
            if (live == loopGenerations.end() || live->second != generation)
                return -1.0;

            const auto positions = buildValidOffsets (signal);
            // With a different number of positions the stored index may not fit, so this turn
            // changes nothing and the loop waits for the next.
            if ((int) positions.size() != n)
                return now() + interval;

            const int currentIndex = pick->second;
            // Draws from one fewer and steps over the current entry, so the light always moves:
            // with n = 4 and current 1, draws of 0, 1 and 2 give 0, 2 and 3.
            const int r = random.nextInt (n - 1);
            const int next = r >= currentIndex ? r + 1 : r;
            pick->second = next;
            screenOutput ({ inColor (placed (signal, positions[(size_t) currentIndex]), Color()) }, true);
            screenOutput ({ placed (signal, positions[(size_t) next]) }, true);
            return now() + interval;
        });
    }
    result.signals.push_back (placed (signal, valid[(size_t) index]));
    return result;
}

// `emit` matters only for the path modes, whose later steps send on their own; in the others the
// caller decides what to do with the result.
SignalList Copy::copyCalc (const Signal& signal, bool emit)
{
    const auto valid = buildValidOffsets (signal);
    SignalList result;
    switch (copyMode)
    {
        case CopyType::Static:
            for (auto position : valid)
                if (position >= 0)
                    result.signals.push_back (placed (signal, position));
            return result;

        case CopyType::Animate:
        case CopyType::Interpolate:
            return animate (signal, emit, valid);

        case CopyType::RandSingle:
        {
            const Signal key = inColor (signal, white);
            const auto found = randomPicks.find (key);
            if (found != randomPicks.end())
            {
                // This mode stores the position itself, where the loop mode stores an index in the
                // same map. The release thus finds the pressed pick even if the offsets have
                // changed.
                const int position = found->second;
                if (signal.isOff())
                    randomPicks.erase (found);
                result.signals.push_back (placed (signal, position));
                return result;
            }
            if (signal.isOff())
                return result;
            const int position = valid[(size_t) random.nextInt ((int) valid.size())];
            randomPicks[key] = position;
            result.signals.push_back (placed (signal, position));
            return result;
        }

        case CopyType::RandLoop:
            return randomLoop (signal, valid);

        default:
            result.signals.push_back (placed (signal, signal.position));
            return result;
    }
}

void Copy::midiProcess (SignalList list)
{
    std::vector<Signal> out;
    for (const auto& signal : list.signals)
    {
        if (signal.position == 100)
        {
            out.push_back (signal);
            continue;
        }

        // With the off colour the key doubles as the release that is fed to copyCalc() below.
        const Signal key = inColor (signal, Color());
        if (signal.isOff())
        {
            heldKeys.erase (key);
        }
        else if (heldKeys.count (key) > 0)
        {
            // A second press without a release between them first undoes the earlier one. Outside
            // the random modes only the counts are lowered, as the new press lights the same path
            // again: a count of 1 goes to 0 and back to 1, so a single release is enough to darken
            // it.
            auto earlier = copyCalc (key, false);
            if (isRandom())
                // The earlier target goes dark (and its loop ends) before the new pick lights.
                out.insert (out.end(), earlier.signals.begin(), earlier.signals.end());
            else
                screenOutput (std::move (earlier.signals), false);
        }
        else
        {
            heldKeys.insert (key);
        }

        auto lights = copyCalc (signal, true);
        out.insert (out.end(), lights.signals.begin(), lights.signals.end());
    }
    screenOutput (std::move (out), true);
}

// With the picks gone, a random loop that still gets a turn ends there.
void Copy::stopped()
{
    litCounts.clear();
    heldKeys.clear();
    randomPicks.clear();
    loopGenerations.clear();
}

// Takes over the settings only; held keys, picks and light counts start empty.
std::unique_ptr<Device> Copy::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Copy> (time, gate, pinch, bilateral, reverse, infinite, copyMode, grid, wrap, offsets, angles));
}
} // namespace Solvane::Beluga
