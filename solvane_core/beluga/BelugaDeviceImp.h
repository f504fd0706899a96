#pragma once

#include "common/DeviceImp.h"
#include "common/UnkeptWork.h"

#include <vector>

namespace Solvane
{
/** The Beluga's implementation interface; one class per firmware protocol implements it. */
class BelugaDeviceImp : public DeviceImp
{
public:
    /** A replacement takes the pages of the one it replaces, with the layout and project they hold. */
    virtual void takeOverFrom (BelugaDeviceImp& previous) = 0;

    /** Hands over the page at index (0..2) if it was made; null otherwise. */
    virtual std::unique_ptr<juce::Component> releasePage (int index) = 0;

    /** What the pages hold that is in no file and not on the controller (Device::getWorkKeptNowhereElse). */
    virtual std::vector<UnkeptWork> getWorkKeptNowhereElse() { return {}; }
};
} // namespace Solvane
