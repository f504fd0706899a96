#pragma once

#include "HeronFirmwareUpdateJob.h"
#include "HeronSyncJob.h"
#include "common/BootloaderModeImp.h"
#include "common/DeviceImp.h"
#include "tabledriven/BootloaderRequestJob.h"
#include "tabledriven/JobThread.h"

namespace Solvane
{
// The Heron's classes by their own names: its interfaces, its bootloader request and its job
// threads are the table-driven models' shared ones; the Heron behaves no differently in them.
using HeronDeviceImp = DeviceImp;
using HeronBootloaderDeviceImp = BootloaderModeImp;
using HeronBootloaderJob = TableDriven::BootloaderRequestJob;
using HeronSyncThreadV010000 = TableDriven::JobThread<HeronSyncJob>;
using HeronFirmwareUpdateThreadV010000 = TableDriven::JobThread<HeronFirmwareUpdateJob>;
using HeronBootloaderThreadV010000 = TableDriven::JobThread<HeronBootloaderJob>;
} // namespace Solvane
