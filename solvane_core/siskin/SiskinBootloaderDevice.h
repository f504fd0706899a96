#pragma once

#include "SiskinClasses.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Siskin while it runs its bootloader: it answers the product request and takes firmware uploads. */
class SiskinBootloaderDevice : public BootloaderModeDevice<SiskinBootloaderDeviceImp>
{
public:
    explicit SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn);
    ~SiskinBootloaderDevice() override;
};
} // namespace Solvane
