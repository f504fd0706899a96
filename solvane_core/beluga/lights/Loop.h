#pragma once

#include "Device.h"

#include <unordered_map>

namespace Solvane::Beluga
{
/** Passes lights on at once and repeats them: `repeats` times in all, or with `hold` every period
    until the key is released. */
class Loop : public Device
{
public:
    Loop();
    Loop (Time rate, double gate, int repeats, bool hold);

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Time rate;
    double gate = 1.0;
    int repeats = 2;
    bool hold = false;

    /** Held loops by key (the signal in white): the on signal being repeated. */
    std::unordered_map<Signal, Signal, SignalHash> heldLoops;
};
} // namespace Solvane::Beluga
