#pragma once

#include "bootloader/BootloaderIDeviceImp.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Plover while it runs its bootloader: it answers the product request and takes firmware uploads. */
class PloverDeviceBootloader : public BootloaderModeDevice<BootloaderIDeviceImp>
{
public:
    explicit PloverDeviceBootloader (BootloaderIDeviceImp* implementationToOwn);
    ~PloverDeviceBootloader() override;
};
} // namespace Solvane
