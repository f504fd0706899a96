#pragma once

#include "BelugaBootloaderDeviceImp.h"
#include "common/ForwardingDevice.h"

namespace Solvane
{
/** The Beluga while it runs its bootloader: it answers the product request and takes firmware uploads. */
class BelugaBootloaderDevice : public ForwardingDevice<BelugaBootloaderDeviceImp>
{
public:
    explicit BelugaBootloaderDevice (BelugaBootloaderDeviceImp* implementationToOwn);
    ~BelugaBootloaderDevice() override;
};
} // namespace Solvane
