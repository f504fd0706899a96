#include "DunlinBootloaderThreadV010000.h"

namespace Solvane
{
DunlinBootloaderThreadV010000::DunlinBootloaderThreadV010000 (AppEnvironment* environment, Device* device)
    : DunlinWorkerThreadV010000 ("Dunlin Booloader Mode...", true,
                                 std::make_unique<DunlinBootloaderJobV010000> (environment, device))
{
}
} // namespace Solvane
