/*
 * Fixes the shared table-driven bootloader implementation to the Ermine's interface and the
 * protocol number 0x010800 through template arguments, adding no behaviour.
 */
#pragma once

#include "IDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The Ermine's bootloader-mode implementation. */
class ErmineBootloaderDeviceImpV010800 : public TableBootloaderImp<IDeviceImp, 0x010800>
{
public:
    explicit ErmineBootloaderDeviceImpV010800 (AppEnvironment* environment);
    ~ErmineBootloaderDeviceImpV010800() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineBootloaderDeviceImpV010800)
};
} // namespace Solvane
