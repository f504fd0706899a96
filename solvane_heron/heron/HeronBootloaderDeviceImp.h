#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Heron's bootloader-mode implementation. */
class HeronBootloaderDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
