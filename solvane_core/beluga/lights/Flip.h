#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Mirrors every light across the grid (and with bypass keeps the original too). */
class Flip : public Device
{
public:
    Flip();
    Flip (FlipType mode, bool bypass);

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    FlipType mode = FlipType::Horizontal;
    bool bypass = false;
};
} // namespace Solvane::Beluga
