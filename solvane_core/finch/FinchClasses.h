#pragma once

#include "FinchModelV010000.h"
#include "common/DeviceImp.h"
#include "compact/CompactBootloaderThread.h"
#include "compact/CompactFirmwareUpdateThread.h"
#include "compact/CompactModelBound.h"
#include "compact/CompactSyncThread.h"

namespace Solvane
{
// The Finch's classes by their own names: each is the compact models' shared one, on the Finch's
// table where it takes one. The Finch behaves no differently in any of them.
using FinchDeviceImp = DeviceImp;
using FinchSyncThreadV010000 = CompactModelBound<CompactSyncThread, finchModelV010000>;
using FinchFirmwareUpdateThreadV010000 = CompactModelBound<CompactFirmwareUpdateThread, finchModelV010000>;
using FinchBootloaderThreadV010000 = CompactModelBound<CompactBootloaderThread, finchModelV010000>;
} // namespace Solvane
