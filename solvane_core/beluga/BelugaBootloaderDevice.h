#pragma once

#include "BelugaBootloaderDeviceImp.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Beluga while it runs its bootloader: it answers the product request and takes firmware uploads. */
class BelugaBootloaderDevice : public BootloaderModeDevice<BelugaBootloaderDeviceImp>
{
public:
    explicit BelugaBootloaderDevice (BelugaBootloaderDeviceImp* implementationToOwn);
    ~BelugaBootloaderDevice() override;
};
} // namespace Solvane
