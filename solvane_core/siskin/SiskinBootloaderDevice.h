#pragma once

#include "SiskinBootloaderDeviceImp.h"
#include "common/ForwardingDevice.h"

namespace Solvane
{
/** The Siskin while it runs its bootloader: it answers the product request and takes firmware uploads. */
class SiskinBootloaderDevice : public ForwardingDevice<SiskinBootloaderDeviceImp>
{
public:
    explicit SiskinBootloaderDevice (SiskinBootloaderDeviceImp* implementationToOwn);
    ~SiskinBootloaderDevice() override;
};
} // namespace Solvane
