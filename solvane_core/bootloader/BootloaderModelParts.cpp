#include "BootloaderModelParts.h"

namespace Solvane
{
BootloaderModelParts::BootloaderModelParts (ModelIdentity applicationToUse, ModelIdentity bootloaderToUse, BootloaderRow rowToUse,
                                            ModelDescriptor::DeviceFactory makeDevice, ModelDescriptor::DeviceFactory makeBootloaderDevice)
    : application (std::move (applicationToUse)),
      bootloader (std::move (bootloaderToUse)),
      row (std::move (rowToUse)),
      descriptor { application, makeDevice, &bootloader, makeBootloaderDevice, &row }
{
}
} // namespace Solvane
