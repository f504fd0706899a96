#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Passes releases and the lit signals whose colour lies near the target hue, saturation and value. */
class ColorFilter : public Device
{
public:
    ColorFilter() : Device ("colorfilter", "Color Filter") {}
    ColorFilter (double targetHue, double targetSaturation, double targetValue, double hueTolerance, double saturationTolerance, double valueTolerance)
        : Device ("colorfilter", "Color Filter"), hue (targetHue), saturation (targetSaturation), value (targetValue),
          hueT (hueTolerance), satT (saturationTolerance), valT (valueTolerance) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    double hue = 0.0;
    double saturation = 1.0;
    double value = 1.0;
    double hueT = 0.05;
    double satT = 0.05;
    double valT = 0.05;
};
} // namespace Solvane::Beluga
