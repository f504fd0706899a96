/*
 * Creates the Siskin's bootloader request job and hands its ownership to the worker thread.
 */
#include "SiskinBootloaderThreadV010000.h"

namespace Solvane
{
SiskinBootloaderThreadV010000::SiskinBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title)
    : WorkerThread (title, true, std::make_unique<SiskinBootloaderJob> (environment, device))
{
}
} // namespace Solvane
