/*
 * Gives the shared bootloader request job the Siskin's name and its RequestBootLoaderMode()
 * message.
 */
#include "SiskinBootloaderJob.h"
#include "SiskinMessages.h"

namespace Solvane
{
SiskinBootloaderJob::SiskinBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : BootloaderRequestJob (environmentToUse, deviceToUse, "Siskin", Siskin::RequestBootLoaderMode())
{
}
} // namespace Solvane
