#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the Beluga's bootloader-mode implementation. */
class BelugaBootloaderDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
