#pragma once

#include "Device.h"

#include <array>

namespace Solvane::Beluga
{
/** Renews the flagged macros of every passing signal from the project's current values. */
class Refresh : public Device
{
public:
    Refresh() : Device ("refresh", "Refresh") {}
    explicit Refresh (const std::array<bool, 4>& flags) : Device ("refresh", "Refresh"), macros (flags) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    std::array<bool, 4> macros {};
};
} // namespace Solvane::Beluga
