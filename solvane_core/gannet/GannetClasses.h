#pragma once

#include "GannetModelV010000.h"
#include "common/DeviceImp.h"
#include "compact/CompactBootloaderThread.h"
#include "compact/CompactFirmwareUpdateThread.h"
#include "compact/CompactModelBound.h"
#include "compact/CompactSyncThread.h"

namespace Solvane
{
// The Gannet's classes by their own names: each is the compact models' shared one, on the Gannet's
// table where it takes one. The Gannet behaves no differently in any of them.
using GannetDeviceImp = DeviceImp;
using GannetSyncThreadV010000 = CompactModelBound<CompactSyncThread, gannetModelV010000>;
using GannetFirmwareUpdateThreadV010000 = CompactModelBound<CompactFirmwareUpdateThread, gannetModelV010000>;
using GannetBootloaderThreadV010000 = CompactModelBound<CompactBootloaderThread, gannetModelV010000>;
} // namespace Solvane
