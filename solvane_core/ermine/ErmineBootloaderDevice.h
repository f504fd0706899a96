#pragma once

#include "ErmineClasses.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Ermine while it runs its bootloader: it answers the product request and takes firmware uploads. */
class ErmineBootloaderDevice : public BootloaderModeDevice<IDeviceImp>
{
public:
    explicit ErmineBootloaderDevice (IDeviceImp* implementationToOwn);
    ~ErmineBootloaderDevice() override;
};
} // namespace Solvane
