#pragma once

#include "Signal.h"

#include <vector>

namespace Solvane::Beluga
{
/** The batch in which signals travel through chains; a stop list tells every operator to let go. */
struct SignalList
{
    std::vector<Signal> signals;
    bool stop = false;

    SignalList() = default;
    explicit SignalList (const Signal& signal) : signals { signal } {}

    static SignalList stopList()
    {
        SignalList list;
        list.stop = true;
        return list;
    }
};
} // namespace Solvane::Beluga
