#include "KeyFilter.h"

namespace Solvane::Beluga
{
void KeyFilter::midiProcess (SignalList list)
{
    SignalList kept;

    for (auto& s : list.signals)
        if (s.position < filter.size() && filter[s.position])
            kept.signals.push_back (std::move (s));

    invokeExit (std::move (kept));
}

std::unique_ptr<Device> KeyFilter::clone (PurposeType) const
{
    return withFlagsOf (std::make_unique<KeyFilter> (filter));
}
} // namespace Solvane::Beluga
