#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Marten's bootloader-mode implementation. */
class MartenBootloaderIDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
