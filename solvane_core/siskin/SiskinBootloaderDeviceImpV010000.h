/*
 * Ties the shared table-driven bootloader code to the Siskin's interface; the constructor supplies
 * the Siskin's row itself, so a caller passes only the environment.
 */
#pragma once

#include "SiskinClasses.h"
#include "bootloader/TableBootloaderImp.h"

namespace Solvane
{
/** The Siskin's bootloader-mode implementation. */
class SiskinBootloaderDeviceImpV010000 : public TableBootloaderImp<SiskinBootloaderDeviceImp, 0x010000>
{
public:
    explicit SiskinBootloaderDeviceImpV010000 (AppEnvironment* environment);
    ~SiskinBootloaderDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinBootloaderDeviceImpV010000)
};
} // namespace Solvane
