#pragma once

#include "TransitPassGate.h"
#include "hub/SolvaneComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

/**
    What a traffic counter shares with every other: the hub it watches (whose file log it takes over to count
    what the hub sends and reads) and the pass gate that holds the hub's worker jobs while something is on its way.
*/
class HubWatch
{
public:
    /** Adds a line of the hub's file log to what it sent or read; false for a line that is neither. */
    static bool countLine (const juce::String& line, std::atomic<int>& sent, std::atomic<int>& received)
    {
        if (line.startsWith ("In : "))
            ++received;
        else if (line.startsWith ("SolvaneComponent::sendToMidiOutputs"))
            ++sent;
        else
            return false;
        return true;
    }

    /** Hands the hub, and its controller's device, what the hub has read. */
    static void handOverTo (SolvaneComponent* hub)
    {
        if (hub != nullptr)
        {
            hub->flushIncomingMidi();
            if (auto* current = hub->getCurrentDevice(); current != nullptr && current->device != nullptr)
                current->device->flushIncomingMidi();
        }
    }

    /** Holds every worker job's pass while the condition says so (empty: no longer), as well as while
        something is on its way (see TransitPassGate::holdWhile). */
    void holdPassesWhile (std::function<bool()> condition)
    {
        if (passGate != nullptr)
            passGate->holdWhile (std::move (condition));
    }

    /** Lets every running worker job take a pass with all that has arrived handed over, unless the test holds
        them: the hub's next tick then counts as time in which the jobs had their turn, however slow the machine
        or however busy its cores. The message loop runs while it waits, as a pass needs; a job that takes no
        pass within a generous time (one waiting on something else) is not waited for longer. */
    void letRunningJobsPass()
    {
        if (passGate == nullptr || Solvane::WorkerPassGate::getNumRunning() == 0 || passGate->isHeldByTest())
            return;

        const int before = passGate->getNumPassesLet();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) TransitPassGate::lostAfterMs;

        while (passGate->getNumPassesLet() == before && Solvane::WorkerPassGate::getNumRunning() > 0
               && ! passGate->isHeldByTest() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

protected:
    HubWatch() = default;
    ~HubWatch() = default; // a watcher stops before its own counts go, in its own destructor

    void startWatching (SolvaneComponent& hub, std::function<void (const juce::String&)> fileLog)
    {
        hub.setFileLog (std::move (fileLog));
        watched = &hub;
    }

    /** The pass gate goes first, then the file log: no worker is held or counted by what is going. */
    void stopWatching()
    {
        passGate.reset();
        if (watched != nullptr)
            watched->setFileLog ({});
        watched = nullptr;
    }

    void handOver() { handOverTo (watched.getComponent()); }

    juce::Component::SafePointer<SolvaneComponent> watched; // a hub deleted by its test is no longer watched
    std::unique_ptr<TransitPassGate> passGate;

    JUCE_DECLARE_NON_COPYABLE (HubWatch)
};
