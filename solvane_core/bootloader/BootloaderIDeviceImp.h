#pragma once

#include "common/BootloaderModeImp.h"

namespace Solvane
{
/** The interface of the generic bootloader implementation that serves models without one of their own. */
class BootloaderIDeviceImp : public BootloaderModeImp
{
};
} // namespace Solvane
