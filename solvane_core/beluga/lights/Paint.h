#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Gives every lit signal one colour; black turns presses into releases. */
class Paint : public Device
{
public:
    explicit Paint (Color paintColor) : Device ("paint", "Paint"), color (paintColor) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Color color { 63, 63, 63 };
};
} // namespace Solvane::Beluga
