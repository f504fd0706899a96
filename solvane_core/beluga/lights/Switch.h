#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Sets project macro `target` to `value` at the first release of a list; the list goes on unchanged. */
class Switch : public Device
{
public:
    Switch() : Device ("switch", "Switch") {}
    Switch (int macroNumber, int macroValue) : Device ("switch", "Switch"), target (macroNumber), value (macroValue) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    int target = 1;
    int value = 1;
};
} // namespace Solvane::Beluga
