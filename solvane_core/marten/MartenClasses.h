#pragma once

#include "MartenDescriptor.h"
#include "MartenMessages.h"
#include "MartenModelV010400.h"
#include "bootloader/ModelBootloaderImp.h"
#include "common/BootloaderModeImp.h"
#include "common/DeviceImp.h"
#include "sequencer/SequencerModelBound.h"
#include "sequencer/SequencerModelUpload.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerPageCallbacks.h"

namespace Solvane
{
class MartenDeviceSettingsV010400;

// The upload's name in the log.
inline constexpr char martenUploadLogName[] = "MartenFirmwareUpdateThreadV010400";

// The Marten's classes by their own names: each is the sequencer models' shared one, on the
// Marten's tables where it takes one. The Marten behaves no differently in any of them.
using MartenDeviceImp = DeviceImp;
using MartenBootloaderIDeviceImp = BootloaderModeImp;
using MartenDeviceSeqV010400 = SequencerModelBound<SequencerPage, martenSequencerModelV010400>;
using MartenDeviceSettingsV010400Callbacks = SequencerPageCallbacks<MartenDeviceSettingsV010400>;
using MartenFirmwareUpdateJobV010400 = SequencerModelUpload<martenWorkerModelV010400, MARTEN::messages, martenUploadLogName>;
using MartenBootloaderDeviceImpV010400 = ModelBootloaderImp<MartenBootloaderIDeviceImp, 0x010400, martenDescriptor>;
} // namespace Solvane
