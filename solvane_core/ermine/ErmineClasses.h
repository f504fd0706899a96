#pragma once

#include "ErmineDescriptor.h"
#include "ErmineMessages.h"
#include "ErmineModelV010800.h"
#include "bootloader/ModelBootloaderImp.h"
#include "common/BootloaderModeImp.h"
#include "common/DeviceImp.h"
#include "sequencer/SequencerModelBound.h"
#include "sequencer/SequencerModelUpload.h"
#include "sequencer/SequencerPage.h"

namespace Solvane
{
// The upload's name in the log.
inline constexpr char ermineUploadLogName[] = "ErmineFirmwareUpdateThreadV010800";

// The Ermine's classes by their own names: each is the sequencer models' shared one, on the
// Ermine's tables where it takes one. The Ermine behaves no differently in any of them; its
// page fetches one sequence at a time because its table says so. The upload is done only once
// the Ermine has answered the end message.
using ErmineDeviceImp = DeviceImp;
using IDeviceImp = BootloaderModeImp;
using ErmineDeviceSeqV010800 = SequencerModelBound<SequencerPage, ermineSequencerModelV010800>;
using ErmineFirmwareUpdateJobV010800 = SequencerModelUpload<ermineWorkerModelV010800, Ermine::messages, ermineUploadLogName>;
using ErmineBootloaderDeviceImpV010800 = ModelBootloaderImp<IDeviceImp, 0x010800, ermineDescriptor>;
} // namespace Solvane
