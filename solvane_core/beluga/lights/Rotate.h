#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Turns every light by quarter turns about the grid's centre (and with bypass keeps the original too). */
class Rotate : public Device
{
public:
    Rotate();
    Rotate (RotateType mode, bool bypass);

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    RotateType mode = RotateType::Rotate90;
    bool bypass = false;
};
} // namespace Solvane::Beluga
