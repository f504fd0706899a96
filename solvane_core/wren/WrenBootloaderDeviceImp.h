#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Wren's bootloader-mode implementation. */
class WrenBootloaderDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
