/*
 * Joins the Beluga's bootloader interface to the table-driven implementation, with 0x010000 fixed
 * as a template argument; the descriptor's row supplies what is particular to this controller.
 */
#pragma once

#include "BelugaBootloaderDeviceImp.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The Beluga's bootloader-mode implementation. */
class BelugaBootloaderDeviceImpV010000 : public TableBootloaderImp<BelugaBootloaderDeviceImp, 0x010000>
{
public:
    explicit BelugaBootloaderDeviceImpV010000 (AppEnvironment* environment);
    ~BelugaBootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaBootloaderDeviceImpV010000)
};
} // namespace Solvane
