#pragma once

#include "Chain.h"

#include <map>
#include <set>
#include <tuple>

namespace Solvane::Beluga
{
/** A container of one chain; among the Chokes of one group only the last one a press reached is open,
    and opening closes the others: their chains stop and the lights they held go dark. */
class Choke : public Device
{
public:
    Choke (int target, std::unique_ptr<Chain> chain);
    ~Choke() override;

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;
    void rewire() override;

    /** Closes this Choke when it belongs to `group` and is not `source`. */
    void handleChoke (int group, Choke* source);

    /** What leaves the inner chain. */
    void chainExit (SignalList list);

    int target = 1;
    std::unique_ptr<Chain> chain;
    bool choked = true;

    /** (output, position, minus layer; 64 bits so that minus a layer near -2^31 fits). */
    using LightKey = std::tuple<const LightOutput*, int, std::int64_t>;
    std::map<LightKey, Signal> litSignals;

    /** Every live Choke: groups span tracks. */
    static std::set<Choke*> instances;
};
} // namespace Solvane::Beluga
