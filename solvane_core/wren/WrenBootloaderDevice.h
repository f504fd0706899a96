#pragma once

#include "WrenBootloaderDeviceImp.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Wren while it runs its bootloader (its own product id): it answers the product request and takes firmware uploads. */
class WrenBootloaderDevice : public BootloaderModeDevice<WrenBootloaderDeviceImp>
{
public:
    explicit WrenBootloaderDevice (WrenBootloaderDeviceImp* implementationToOwn);
    ~WrenBootloaderDevice() override;
};
} // namespace Solvane
