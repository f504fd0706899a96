#pragma once

#include "IDeviceImp.h"
#include "common/ForwardingDevice.h"

namespace Solvane
{
/** The Ermine while it runs its bootloader: it answers the product request and takes firmware uploads. */
class ErmineBootloaderDevice : public ForwardingDevice<IDeviceImp>
{
public:
    explicit ErmineBootloaderDevice (IDeviceImp* implementationToOwn);
    ~ErmineBootloaderDevice() override;
};
} // namespace Solvane
