#pragma once

#include "Device.h"

#include <unordered_map>

namespace Solvane::Beluga
{
/** Reshapes how long a light stays: ends it after a period (Trigger), keeps it at least a period
    (Minimum) or never ends it (Infinite); with `release` Trigger and Infinite react to the release. */
class Hold : public Device
{
public:
    Hold();
    Hold (Time time, double gate, HoldType holdMode, bool release);

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Time time;
    double gate = 1.0;
    HoldType holdMode = HoldType::Trigger;
    bool release = false;

    /** By key (the signal in black): the colour of the key's last press. */
    std::unordered_map<Signal, Color, SignalHash> pressColors;
    /** Minimum mode by key: 0 held inside the time, 1 released inside it, 2 time over and held. */
    std::unordered_map<Signal, int, SignalHash> states;

private:
    void scheduleEnd (const Signal& key, Color color, double period);
};
} // namespace Solvane::Beluga
