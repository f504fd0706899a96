#pragma once

#include "HeronClasses.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The Heron's bootloader-mode implementation, on the row of the Heron's descriptor. */
class HeronBootloaderDeviceImpV010000 : public TableBootloaderImp<HeronBootloaderDeviceImp, 0x010000>
{
public:
    HeronBootloaderDeviceImpV010000 (const BootloaderRow& row, AppEnvironment* environment);
    ~HeronBootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronBootloaderDeviceImpV010000)
};
} // namespace Solvane
