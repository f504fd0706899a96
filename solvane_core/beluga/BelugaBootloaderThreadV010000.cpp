/*
 * Creates the bootloader request job and hands its ownership to the worker thread base.
 */
#include "BelugaBootloaderThreadV010000.h"

namespace Solvane
{
BelugaBootloaderThreadV010000::BelugaBootloaderThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& title)
    : WorkerThread (title, true, std::make_unique<BelugaBootloaderJob> (environment, device))
{
}
} // namespace Solvane
