#pragma once

#include "HeronClasses.h"
#include "bootloader/BootloaderModeDevice.h"

namespace Solvane
{
/** The Heron while it runs its bootloader: it answers the product request and takes firmware uploads.
    Its identity and row come from the Heron's descriptor. */
class HeronBootloaderDevice : public BootloaderModeDevice<HeronBootloaderDeviceImp>
{
public:
    HeronBootloaderDevice (const ModelIdentity& identity, const BootloaderRow& row, HeronBootloaderDeviceImp* implementationToOwn);
    ~HeronBootloaderDevice() override;
};
} // namespace Solvane
