#pragma once

#include "SiskinFirmwareUpdateJob.h"
#include "SiskinSyncJob.h"
#include "common/BootloaderModeImp.h"
#include "common/DeviceImp.h"
#include "tabledriven/BootloaderRequestJob.h"
#include "tabledriven/JobThread.h"

namespace Solvane
{
// The Siskin's classes by their own names: its interfaces, its bootloader request and its job
// threads are the table-driven models' shared ones; the Siskin behaves no differently in them.
using SiskinDeviceImp = DeviceImp;
using SiskinBootloaderDeviceImp = BootloaderModeImp;
using SiskinBootloaderJob = TableDriven::BootloaderRequestJob;
using SiskinSyncThreadV010000 = TableDriven::JobThread<SiskinSyncJob>;
using SiskinFirmwareUpdateThreadV010000 = TableDriven::JobThread<SiskinFirmwareUpdateJob>;
using SiskinBootloaderThreadV010000 = TableDriven::JobThread<SiskinBootloaderJob>;
} // namespace Solvane
