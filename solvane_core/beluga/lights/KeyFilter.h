#pragma once

#include "Device.h"

#include <array>

namespace Solvane::Beluga
{
/** Passes the signals whose position's flag is set, presses and releases alike. */
class KeyFilter : public Device
{
public:
    KeyFilter() : Device ("keyfilter", "Key Filter") {}
    explicit KeyFilter (const std::array<bool, 101>& flags) : Device ("keyfilter", "Key Filter"), filter (flags) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    std::array<bool, 101> filter {};
};
} // namespace Solvane::Beluga
