#pragma once

#include "PetrelModelV010000.h"
#include "common/DeviceImp.h"
#include "compact/CompactBootloaderThread.h"
#include "compact/CompactFirmwareUpdateThread.h"
#include "compact/CompactModelBound.h"
#include "compact/CompactSyncThread.h"

namespace Solvane
{
// The Petrel's classes by their own names: each is the compact models' shared one, on the Petrel's
// table where it takes one. The Petrel behaves no differently in any of them.
using PetrelDeviceImp = DeviceImp;
using PetrelSyncThreadV010000 = CompactModelBound<CompactSyncThread, petrelModelV010000>;
using PetrelFirmwareUpdateThreadV010000 = CompactModelBound<CompactFirmwareUpdateThread, petrelModelV010000>;
using PetrelBootloaderThreadV010000 = CompactModelBound<CompactBootloaderThread, petrelModelV010000>;
} // namespace Solvane
