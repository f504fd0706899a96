/*
 * Builds the Heron's bootloader request once, at construction, and hands it to
 * BootloaderRequestJob.
 */
#include "HeronBootloaderJob.h"
#include "HeronMessages.h"

namespace Solvane
{
HeronBootloaderJob::HeronBootloaderJob (AppEnvironment* environmentToUse, Device* deviceToUse)
    : BootloaderRequestJob (environmentToUse, deviceToUse, "Heron", Heron::RequestBootLoaderMode())
{
}
} // namespace Solvane
