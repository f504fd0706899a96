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

    /** Also holds every pass while the condition says so (empty: never), whatever is on its way: a test holds a
        job at a step of its own choosing this way, however many messages the message thread takes meanwhile.
        Message thread (the gate is asked with it locked, so never at the same time). */
    void holdWhile (std::function<bool()> condition) { held = std::move (condition); }

    /** Passes let go so far. Message thread (passes go only while it runs its loop). */
    int getNumPassesLet() const noexcept { return passesLet; }

    /** The test holds every pass just now (holdWhile). Message thread. */
    bool isHeldByTest() const { return held && held(); }

    static constexpr juce::uint32 lostAfterMs = 10000;

private:
    bool passMayGo()
    {
        // Whether all has arrived is asked before the test's hold: a hold on what the controller has taken then
        // sees the last message taken once it counts as arrived (a controller counts a message as handled only
        // after taking it). Asked the other way round, a controller that handled it between the two looks let
        // one more pass go.
        const bool settledNow = settled();

        if (held && held())
            return false;

        if (! settledNow)
        {
            // A held worker asks again every millisecond or so: a hold left by a job that has gone since, or
            // broken off a while ago, is no measure of how long this one has waited.
            const auto now = juce::Time::getMillisecondCounter();
            const auto asker = juce::Thread::getCurrentThreadId();
            if (! holding || asker != holder || now - lastAsked > 1000)
            {
                holding = true;
                holder = asker;
                heldSince = now;
            }
            lastAsked = now;
            if (now - heldSince < lostAfterMs)
                return false;
            afresh();
        }
        holding = false;
        handOver();
        ++passesLet;
        return true;
    }

    std::function<bool()> settled;
    std::function<void()> afresh, handOver;
    std::function<bool()> held;
    bool holding = false;
    int passesLet = 0;
    juce::uint32 heldSince = 0, lastAsked = 0;
    juce::Thread::ThreadID holder = nullptr;

    JUCE_DECLARE_NON_COPYABLE (TransitPassGate)
};
