#pragma once

#include "HeronBootloaderDeviceImp.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Heron while it runs its bootloader: it answers the product request and takes firmware uploads. */
class HeronBootloaderDevice : public BootloaderModeDevice<HeronBootloaderDeviceImp>
{
public:
    explicit HeronBootloaderDevice (HeronBootloaderDeviceImp* implementationToOwn);
    ~HeronBootloaderDevice() override;
};
} // namespace Solvane
