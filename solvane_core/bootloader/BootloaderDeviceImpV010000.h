#pragma once

#include "BootloaderIDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The generic bootloader implementation (bootloader protocol 1.0.0), for the model whose row it is given. */
class BootloaderDeviceImpV010000 : public TableBootloaderImp<BootloaderIDeviceImp, 0x010000>
{
public:
    BootloaderDeviceImpV010000 (const BootloaderRow& row, AppEnvironment* environment);
    ~BootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootloaderDeviceImpV010000)
};
} // namespace Solvane
