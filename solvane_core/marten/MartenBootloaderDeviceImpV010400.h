#pragma once

#include "MartenBootloaderIDeviceImp.h"
#include "common/BasicBootloaderImp.h"

namespace Solvane
{
/** The Marten's bootloader-mode implementation. */
class MartenBootloaderDeviceImpV010400 : public BasicBootloaderImp<MartenBootloaderIDeviceImp, 0x010400>
{
public:
    explicit MartenBootloaderDeviceImpV010400 (AppEnvironment* environment);
    ~MartenBootloaderDeviceImpV010400() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenBootloaderDeviceImpV010400)
};
} // namespace Solvane
