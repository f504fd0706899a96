#pragma once

#include "SignalList.h"

#include <functional>

namespace Solvane::Beluga
{
/** Anything that takes signal lists in and hands them on through its exit link. */
class SignalReceiver
{
public:
    virtual ~SignalReceiver() = default;

    virtual void midiEnter (SignalList list) = 0;

    /** Hands the list on; an ordinary list without signals goes no further, a stop list always does. */
    void invokeExit (SignalList list)
    {
        if (! list.stop && list.signals.empty())
            return;

        if (exit)
            exit (std::move (list));
    }

    std::function<void (SignalList)> exit;
};
} // namespace Solvane::Beluga
