#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** Puts every signal on layer `target` with a blending; `range` (1..200) sets how far the blending reaches. */
class Layer : public Device
{
public:
    Layer() : Device ("layer", "Layer") {}
    Layer (int targetLayer, BlendingType blendingType, int layerRange)
        : Device ("layer", "Layer"), target (targetLayer), blending (blendingType), range (layerRange) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    int target = 0;
    BlendingType blending = BlendingType::Normal;
    int range = 200;
};
} // namespace Solvane::Beluga
