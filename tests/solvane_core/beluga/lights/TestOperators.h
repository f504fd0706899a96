#pragma once

#include "beluga/lights/Chain.h"

#include <string>
#include <vector>

namespace Solvane::Beluga::Testing
{
/** Logs "<name>:<event>" for every list and stop it sees, then passes the list on. */
class TagOperator : public Device
{
public:
    TagOperator (std::string tagName, std::vector<std::string>& sharedLog)
        : Device ("tag", "Tag"), tag (std::move (tagName)), log (sharedLog)
    {
    }

    void midiProcess (SignalList list) override
    {
        log.push_back (tag + ":list");
        invokeExit (std::move (list));
    }

    void stopped() override { log.push_back (tag + ":stopped" + std::to_string (numPendingJobs())); }

    std::unique_ptr<Device> clone (PurposeType) const override
    {
        return withFlagsOf (std::make_unique<TagOperator> (tag, log));
    }

    std::string tag;
    std::vector<std::string>& log;
};

/** Drops every signal. */
class DropAll : public Device
{
public:
    DropAll() : Device ("dropall", "Drop All") {}
    void midiProcess (SignalList) override { invokeExit ({}); }
    std::unique_ptr<Device> clone (PurposeType) const override { return withFlagsOf (std::make_unique<DropAll>()); }
};

/** Starts a recurring job on every list: ticks every `period` ms until `ticksWanted` ran. */
class Ticker : public Device
{
public:
    Ticker() : Device ("ticker", "Ticker") {}

    void midiProcess (SignalList list) override
    {
        scheduleRecurring (now() + period, [this]
        {
            ++ticks;
            return ticks >= ticksWanted ? -1.0 : now() + period;
        });
        invokeExit (std::move (list));
    }

    std::unique_ptr<Device> clone (PurposeType) const override { return withFlagsOf (std::make_unique<Ticker>()); }

    int ticks = 0;
    int ticksWanted = 3;
    double period = 10.0;
};
} // namespace Solvane::Beluga::Testing
