#include "BootloaderModelParts.h"

namespace Solvane
{
namespace
{
// Every model with a bootloader-mode device restarts into it for an upgrade: one rule for all of them.
ModelIdentity restartingIntoItsBootloader (ModelIdentity identity)
{
    identity.restartsIntoBootloaderDevice = true;
    return identity;
}
} // namespace

BootloaderModelParts::BootloaderModelParts (ModelIdentity applicationToUse, ModelIdentity bootloaderToUse, BootloaderRow rowToUse,
                                            ModelDescriptor::DeviceFactory makeDevice, ModelDescriptor::DeviceFactory makeBootloaderDevice)
    : application (restartingIntoItsBootloader (std::move (applicationToUse))),
      bootloader (std::move (bootloaderToUse)),
      row (std::move (rowToUse)),
      descriptor { application, makeDevice, &bootloader, makeBootloaderDevice, &row }
{
}
} // namespace Solvane
