/*
 * Creates the Heron's bootloader request job and passes its ownership to the WorkerThread base.
 */
#include "HeronBootloaderThreadV010000.h"

namespace Solvane
{
HeronBootloaderThreadV010000::HeronBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title)
    : WorkerThread (title, true, std::make_unique<HeronBootloaderJob> (environment, device))
{
}
} // namespace Solvane
