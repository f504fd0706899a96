/*
 * Passes the environment to the shared bootloader implementation; the Heron adds no steps of its
 * own here.
 */
#include "HeronBootloaderDeviceImpV010000.h"

namespace Solvane
{
HeronBootloaderDeviceImpV010000::HeronBootloaderDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicBootloaderImp (environmentToUse)
{
}

HeronBootloaderDeviceImpV010000::~HeronBootloaderDeviceImpV010000() = default;
} // namespace Solvane
