/*
 * Passes each light on at once and schedules its repeats one period apart. Counted repeats carry
 * their own counter. Held ones run while heldLoops still maps their key to the signal that started
 * them, so erasing or replacing the entry ends them at their next call.
 */
#include "Loop.h"

#include "LightTiming.h"

namespace Solvane::Beluga
{
Loop::Loop() : Loop (Time(), 1.0, 2, false) {}

Loop::Loop (Time r, double g, int n, bool h) : Device ("loop", "Loop"), rate (LightTiming::bounded (r, 1, 30000)), gate (g), repeats (n), hold (h) {}

void Loop::midiProcess (SignalList list)
{
    const double period = LightTiming::period (durationMs (rate) * gate);
    SignalList out;
    for (const auto& signal : list.signals)
    {
        Signal key = signal;
        // Painting the key white gives a press and its black release the same key, so the release
        // finds the press's entry.
        key.color = Color (63, 63, 63);
        Signal copy = signal;
        copy.hasPosition = true;

        if (! hold)
        {
            // The light passed on below counts as the first, so a repeats value of 3 adds two
            // more.
            auto counter = std::make_shared<int> (1);
            scheduleRecurring (now() + period, [this, counter, copy, period]() -> double
            {
                const int count = (*counter)++;
                if (count >= repeats)
                    return -1.0;
                invokeExit (SignalList (copy));
                return now() + period;
            });
        }
        else if (signal.isOff())
        {
            heldLoops.erase (key);
        }
        else
        {
            heldLoops[key] = signal;
            scheduleRecurring (now() + period, [this, key, signal, copy, period]() -> double
            {
                const auto found = heldLoops.find (key);
                if (found == heldLoops.end() || found->second != signal)
                    return -1.0;
                invokeExit (SignalList (copy));
                return now() + period;
            });
        }
        out.signals.push_back (std::move (copy));
    }
    invokeExit (std::move (out));
}

void Loop::stopped()
{
    heldLoops.clear();
}

std::unique_ptr<Device> Loop::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Loop> (rate, gate, repeats, hold));
}
} // namespace Solvane::Beluga
