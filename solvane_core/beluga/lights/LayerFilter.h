#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Passes the signals whose layer lies within `range` of `target`. */
class LayerFilter : public Device
{
public:
    LayerFilter() : Device ("layerfilter", "Layer Filter") {}
    LayerFilter (int targetLayer, int layerRange) : Device ("layerfilter", "Layer Filter"), target (targetLayer), range (layerRange) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    int target = 0;
    int range = 0;
};
} // namespace Solvane::Beluga
