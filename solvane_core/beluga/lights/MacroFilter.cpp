#include "MacroFilter.h"

namespace Solvane::Beluga
{
void MacroFilter::midiProcess (SignalList list)
{
    SignalList kept;

    // Only a file can hold a macro number outside 1..4; such a filter passes nothing.
    if (macro >= 1 && macro <= 4)
    {
        for (auto& s : list.signals)
        {
            const int v = s.macros[(size_t) macro - 1];

            if (v >= 1 && v <= 100 && filter[(size_t) v - 1])
                kept.signals.push_back (std::move (s));
        }
    }

    invokeExit (std::move (kept));
}

std::unique_ptr<Device> MacroFilter::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<MacroFilter> (macro, filter));
}
} // namespace Solvane::Beluga
