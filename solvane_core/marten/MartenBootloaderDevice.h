#pragma once

#include "MartenBootloaderIDeviceImp.h"
#include "common/ForwardingDevice.h"

namespace Solvane
{
/** The Marten while it runs its bootloader: it answers the product request and takes firmware uploads. */
class MartenBootloaderDevice : public ForwardingDevice<MartenBootloaderIDeviceImp>
{
public:
    explicit MartenBootloaderDevice (MartenBootloaderIDeviceImp* implementationToOwn);
    ~MartenBootloaderDevice() override;
};
} // namespace Solvane
