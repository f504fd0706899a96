#pragma once

#include "common/WorkerPassGate.h"

#include <juce_core/juce_core.h>

#include <functional>

/**
    While it lives, holds every worker job's pass while something is on its way between the hub and its
    simulated controller, and hands the hub what it read before a pass goes. A job counts its time-outs
    and re-sends in passes, so on a slow or busy machine a late answer then never counts as a missing one.

    The gate is asked on the worker's thread with the message thread locked, so what it reads and hands on
    is never touched by the test at the same time. Messages lost to a closing connection are never handled:
    after a generous wait the counts start afresh and the pass goes.
*/
class TransitPassGate
{
public:
    TransitPassGate (std::function<bool()> settledNow, std::function<void()> countAfresh, std::function<void()> deliver)
        : settled (std::move (settledNow)), afresh (std::move (countAfresh)), handOver (std::move (deliver))
    {
        Solvane::WorkerPassGate::set ([this] { return passMayGo(); });
    }

    ~TransitPassGate() { Solvane::WorkerPassGate::set ({}); }

    static constexpr juce::uint32 lostAfterMs = 10000;

private:
    bool passMayGo()
    {
        if (! settled())
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (! holding)
            {
                holding = true;
                heldSince = now;
            }
            if (now - heldSince < lostAfterMs)
                return false;
            afresh();
        }
        holding = false;
        handOver();
        return true;
    }

    std::function<bool()> settled;
    std::function<void()> afresh, handOver;
    bool holding = false;
    juce::uint32 heldSince = 0;

    JUCE_DECLARE_NON_COPYABLE (TransitPassGate)
};
