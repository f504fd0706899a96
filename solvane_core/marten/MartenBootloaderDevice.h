#pragma once

#include "MartenClasses.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Marten while it runs its bootloader: it answers the product request and takes firmware uploads. */
class MartenBootloaderDevice : public BootloaderModeDevice<MartenBootloaderIDeviceImp>
{
public:
    explicit MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn);
    ~MartenBootloaderDevice() override;
};
} // namespace Solvane
