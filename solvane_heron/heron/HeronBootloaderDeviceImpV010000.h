#pragma once

#include "HeronBootloaderDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The Heron's bootloader-mode implementation. */
class HeronBootloaderDeviceImpV010000 : public TableBootloaderImp<HeronBootloaderDeviceImp, 0x010000>
{
public:
    explicit HeronBootloaderDeviceImpV010000 (AppEnvironment* environment);
    ~HeronBootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronBootloaderDeviceImpV010000)
};
} // namespace Solvane
