#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Holds back every list and hands it on unchanged one period later. */
class Delay : public Device
{
public:
    Delay();
    Delay (Time time, double gate);

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    Time time;
    double gate = 1.0;
};
} // namespace Solvane::Beluga
