#pragma once

#include "Device.h"
#include "Offset.h"

namespace Solvane::Beluga
{
/** Shifts every light by an offset (or sends it to one place); lights that leave the grid are dropped. */
class Move : public Device
{
public:
    Move();
    Move (Offset offset, GridType grid, bool wrap);

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Offset offset;
    GridType grid = GridType::Full;
    bool wrap = false;
};
} // namespace Solvane::Beluga
