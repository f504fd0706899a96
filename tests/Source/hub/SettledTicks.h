#pragma once

#include "HubTraffic.h"
#include "PostedMessages.h"
#include "SimController.h"
#include "TransitPassGate.h"
#include "hub/SolvaneComponent.h"
#include "TestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

/**
    Steps the hub's timer until the condition holds: between two ticks the message loop runs, then what is on
    its way is let in (settle), so each tick counts as time without an answer only when no answer is coming.
    The hub's time-outs are counted in ticks, so whatever the machine's speed or load a late answer is never
    taken for a missing one. The wait runs out once its time has passed by the clock and it has ticked as often
    as that time holds steps: a slow condition or a busy machine makes it longer, never shorter in ticks.
*/
template <typename Settle>
bool tickSettledUntil (SolvaneComponent& hub, Settle&& settle, const std::function<bool()>& condition,
                       int timeoutMs = 30000, int stepMs = 50)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    const int ticks = timeoutMs / juce::jmax (1, stepMs);

    for (int ticked = 0; ticked < ticks || juce::Time::getMillisecondCounter() < end; ++ticked)
    {
        if (pumpUntil (condition, stepMs))
            return true;
        settle();
        hub.tick();
    }
    return condition();
}

/**
    Counts what the hub sends and reads (through its file log, which it takes over) against what one simulated
    controller handled and sent, from the moment it starts counting: a controller replugged or counted afresh
    midway (recount) is compared from there on. It also tells the test how many messages the hub has sent.
*/
class SettledTraffic : public HubWatch
{
public:
    void watch (SolvaneComponent& hubToWatch, const SimController& simToWatch)
    {
        sim = &simToWatch;
        startWatching (hubToWatch, [this] (const juce::String& line) { countLine (line, hubSent, hubReceived); });
        recount();
        // Worker jobs pass only once nothing is on its way: their own pass-counted time-outs never race either.
        passGate.reset();
        passGate = std::make_unique<TransitPassGate> ([this] { return settled(); }, [this] { recount(); }, [this] { handOver(); });
    }

    /** Holds every worker job's pass while the condition says so, whatever is on its way (empty: never): a test
        keeps a job waiting until its own step (an unplug) is in. */
    void holdPassesWhile (std::function<bool()> condition)
    {
        if (passGate != nullptr)
            passGate->holdWhile (std::move (condition));
    }

    /** Compares from now on: what went before (lost to a dead connection, say) no longer counts. */
    void recount()
    {
        handledBefore = sim != nullptr ? sim->getNumHandled() : 0;
        sentBefore = sim != nullptr ? sim->getNumSent() : 0;
        sentAtRecount = hubSent.load();
        receivedAtRecount = hubReceived.load();
        unplugsAtRecount = sim != nullptr ? sim->getNumUnplugs() : 0;
    }

    void stop()
    {
        stopWatching();
        sim = nullptr;
    }

    ~SettledTraffic() { stop(); } // before the counts go: the gate and the file log read them

    /** Messages the hub has sent since it was first watched. */
    int getHubSent() const noexcept { return hubSent; }

    bool settled() const
    {
        // No connection yet is one waiting to be accepted, unless the controller was unplugged meanwhile.
        if (watched == nullptr || sim == nullptr || ! sim->isPlugged()
            || (sim->getNumConnections() == 0 && sim->getNumUnplugs() != unplugsAtRecount))
            return true;
        return sim->getNumHandled() - handledBefore >= hubSent - sentAtRecount
               && hubReceived - receivedAtRecount >= sim->getNumSent() - sentBefore;
    }

    /** Runs the message loop until nothing is on its way, then hands the hub and its device what it read.
        Messages lost to a closing connection are never handled: after a generous wait they no longer count. */
    void settle()
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) lostAfterMs;

        while (! settled())
        {
            if (juce::Time::getMillisecondCounter() > end)
            {
                recount();
                break;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        handOver();
    }

    /** Ticks the hub, each tick once settled, until the condition holds. */
    bool tickUntil (const std::function<bool()>& condition, int timeoutMs = 30000, int stepMs = 50)
    {
        return tickSettledUntil (*watched.getComponent(), [this] { settle(); }, condition, timeoutMs, stepMs);
    }

    /** Runs the hub on for this many settled ticks, what was posted (a click, what the tick before posted) handled
        before each and after the last: a count of the hub's own ticks, which a condition counting its own looks would
        not be (it is looked at many times a tick). */
    void tickTimes (int count)
    {
        for (int ticked = 0; ticked < count; ++ticked)
        {
            handlePostedMessages();
            settle();
            watched.getComponent()->tick();
        }
        handlePostedMessages();
    }

    static constexpr int lostAfterMs = 10000;

private:
    const SimController* sim = nullptr;
    std::atomic<int> hubSent { 0 }, hubReceived { 0 };
    int sentAtRecount = 0, receivedAtRecount = 0, handledBefore = 0, sentBefore = 0, unplugsAtRecount = 0;
};
