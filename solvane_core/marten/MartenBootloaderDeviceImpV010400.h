#pragma once

#include "MartenBootloaderIDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/**
    The Marten's bootloader-mode implementation: asks for the product information,
    takes the controller's answers during an upload as acknowledgements, and runs the
    firmware upload on the file the application-mode Marten left behind (or one the
    person picks).
*/
class MartenBootloaderDeviceImpV010400 : public TableBootloaderImp<MartenBootloaderIDeviceImp, 0x010400>
{
public:
    explicit MartenBootloaderDeviceImpV010400 (AppEnvironment* environment);
    ~MartenBootloaderDeviceImpV010400() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenBootloaderDeviceImpV010400)
};
} // namespace Solvane
