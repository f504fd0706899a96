#pragma once

#include "Device.h"

#include <array>

namespace Solvane::Beluga
{
/** Passes the signals whose value of macro `macro` (1..4) has its flag set; flag i stands for value i + 1. */
class MacroFilter : public Device
{
public:
    MacroFilter() : Device ("macrofilter", "Macro Filter") {}
    MacroFilter (int macroNumber, const std::array<bool, 100>& flags) : Device ("macrofilter", "Macro Filter"), macro (macroNumber), filter (flags) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    int macro = 1;
    std::array<bool, 100> filter {};
};
} // namespace Solvane::Beluga
