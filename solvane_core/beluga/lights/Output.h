#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Draws every passing signal on the output the project answers for `target`. */
class Output : public Device
{
public:
    explicit Output (int outputIndex) : Device ("output", "Output"), target (outputIndex) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    int target = -1;
};
} // namespace Solvane::Beluga
