#pragma once

#include "Device.h"

namespace Solvane::Beluga
{
/** At a release: clears every track's lights and/or resets the chain choice of every Multi. */
class Clear : public Device
{
public:
    explicit Clear (ClearType clearMode) : Device ("clear", "Clear"), mode (clearMode) {}

    void midiProcess (SignalList list) override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;

    ClearType mode = ClearType::Lights;
};
} // namespace Solvane::Beluga
