#pragma once

#include "WrenBootloaderDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/**
    The Wren's bootloader-mode implementation: asks for the product information, takes only the
    controller's block answers as acknowledgements, and uploads the file the application-mode
    Wren left behind.
*/
class WrenBootloaderDeviceImpV010000 : public TableBootloaderImp<WrenBootloaderDeviceImp, 0x010000>
{
public:
    explicit WrenBootloaderDeviceImpV010000 (AppEnvironment* environment);
    ~WrenBootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenBootloaderDeviceImpV010000)
};
} // namespace Solvane
