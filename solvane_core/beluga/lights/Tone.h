#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Shifts the hue and rescales saturation and value of every lit signal. */
class Tone : public Device
{
public:
    Tone() : Device ("tone", "Tone") {}
    Tone (double hueShift, double saturationHigh, double saturationLow, double valueHigh, double valueLow)
        : Device ("tone", "Tone"), hue (hueShift), satHigh (saturationHigh), satLow (saturationLow), valHigh (valueHigh), valLow (valueLow) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    double hue = 0.0;
    double satHigh = 1.0;
    double satLow = 0.0;
    double valHigh = 1.0;
    double valLow = 0.0;
};
} // namespace Solvane::Beluga
