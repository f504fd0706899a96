#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Siskin's bootloader-mode implementation. */
class SiskinBootloaderDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
