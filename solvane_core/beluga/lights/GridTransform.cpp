/*
 * Rewrites light positions through a caller's function, with copies of the originals in front if
 * bypass is set.
 */
#include "GridTransform.h"

namespace Solvane::Beluga
{
SignalList GridTransform::apply (SignalList list, bool bypass, const std::function<int (int)>& place)
{
    SignalList out;
    if (bypass)
    {
        // The copies must be taken before the loop below overwrites and moves the signals.
        for (const auto& signal : list.signals)
        {
            out.signals.push_back (signal);
            out.signals.back().hasPosition = true;
        }
    }
    for (auto& signal : list.signals)
    {
        if (signal.position == 100)
        {
            // With bypass the light at 100 is in the list already.
            if (! bypass)
                out.signals.push_back (std::move (signal));
            continue;
        }
        // The result is cut to 8 bits, so place must return 0 to 255.
        signal.position = (std::uint8_t) place (signal.position);
        out.signals.push_back (std::move (signal));
    }
    return out;
}
} // namespace Solvane::Beluga
