#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Ermine's bootloader-mode implementation. */
class IDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
