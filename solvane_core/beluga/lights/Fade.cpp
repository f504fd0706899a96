/*
 * Plays a colour table on each pressed key, with one recurring job per press. midiProcess rebuilds
 * the shared table, sends the first colour at once and leaves the later ones to the job, spaced by
 * the times in the table. The generations map ties a job to its press: a tick that finds no count
 * for its key, or a different one, ends the job.
 */
#include "Fade.h"

#include "LightTiming.h"

namespace Solvane::Beluga
{
Fade::Fade() : Fade (Time(), 1.0, FadePlaybackType::Mono, { Color (63, 63, 63), Color() }, { 0.0, 1.0 }, { 0 }) {}

Fade::Fade (Time t, double g, FadePlaybackType mode, std::vector<Color> c, std::vector<double> p, std::vector<FadeType> ty)
    : Device ("fade", "Fade"), time (LightTiming::bounded (t, 1, 30000)), gate (g), playMode (mode), colors (std::move (c)),
      positions (std::move (p)), types (std::move (ty))
{
}

void Fade::generate()
{
    FadeTable::generate (table, colors, positions, types, LightTiming::period (durationMs (time) * gate));
}

void Fade::midiProcess (SignalList list)
{
    generate();
    SignalList out;
    for (const auto& signal : list.signals)
    {
        // Black replaces the colour so that a release finds the count of its press, whatever
        // colour either carries.
        Signal key = signal;
        key.color = Color();

        if (signal.isOff())
        {
            // Mono runs its pass to the end, which is dark.
            if (playMode == FadePlaybackType::Loop)
            {
                generations.erase (key);
                out.signals.push_back (signal);
                out.signals.back().hasPosition = true;
            }
            continue;
        }

        const int generation = ++generations[key];
        if (table.empty())
        {
            out.signals.push_back (signal);
            continue;
        }

        Signal first = signal;
        first.color = table.front().color;
        first.hasPosition = true;
        out.signals.push_back (first);

        auto step = std::make_shared<size_t> (0);
        // A lone entry gets a 1 ms wait; the first tick then finds no second entry and ends
        // without sending another colour.
        auto due = std::make_shared<double> (now() + (table.size() > 1 ? table[1].time - table[0].time : 1.0));
        scheduleRecurring (*due, [this, key, generation, first, step, due]() -> double
        {
            const auto found = generations.find (key);
            if (found == generations.end() || found->second != generation)
                return -1.0;

            const size_t n = table.size();
            const size_t i = *step;
            // Loop leaves out the closing dark entry: with four entries it shows 0, 1, 2, 0, 1, 2.
            const size_t j = playMode == FadePlaybackType::Loop && n >= 2 && i == n - 2 ? 0 : i + 1;
            *step = j;
            if (j >= n)
                return -1.0;

            Signal lit = first;
            lit.color = table[j].color;
            invokeExit (SignalList (lit));

            if (j + 1 >= n)
                return -1.0;
            *due += table[j + 1].time - table[j].time;
            // Adding to the planned time instead of now() keeps late ticks from stretching the
            // pass.
            return *due;
        });
    }
    invokeExit (std::move (out));
}

void Fade::stopped()
{
    // The counts can restart because midiEnter has already cancelled the jobs that carry old ones.
    generations.clear();
}

std::unique_ptr<Device> Fade::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<Fade> (time, gate, playMode, colors, positions, types));
}
} // namespace Solvane::Beluga
