#pragma once

#include "DunlinModelV010000.h"
#include "common/DeviceImp.h"
#include "compact/CompactBootloaderJob.h"
#include "compact/CompactBootloaderThread.h"
#include "compact/CompactFirmwareUpdateJob.h"
#include "compact/CompactFirmwareUpdateThread.h"
#include "compact/CompactModelBound.h"
#include "compact/CompactSettingsPageCallbacks.h"
#include "compact/CompactSyncJob.h"
#include "compact/CompactSyncThread.h"
#include "compact/CompactWorkerJob.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
// The Dunlin's classes by their own names: each is the compact models' shared one, on the Dunlin's
// table where it takes one. The Dunlin behaves no differently in any of them.
using DunlinDeviceImp = DeviceImp;
using DunlinWorkerJobV010000 = CompactWorkerJob;
using DunlinWorkerThreadV010000 = CompactWorkerThread;
using DunlinDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;
using DunlinSyncJobV010000 = CompactModelBound<CompactSyncJob, dunlinModelV010000>;
using DunlinSyncThreadV010000 = CompactModelBound<CompactSyncThread, dunlinModelV010000>;
using DunlinFirmwareUpdateJobV010000 = CompactModelBound<CompactFirmwareUpdateJob, dunlinModelV010000>;
using DunlinFirmwareUpdateThreadV010000 = CompactModelBound<CompactFirmwareUpdateThread, dunlinModelV010000>;
using DunlinBootloaderJobV010000 = CompactModelBound<CompactBootloaderJob, dunlinModelV010000>;
using DunlinBootloaderThreadV010000 = CompactModelBound<CompactBootloaderThread, dunlinModelV010000>;
} // namespace Solvane
