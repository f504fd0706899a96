#pragma once

#include "LarkModelV010000.h"
#include "LarkModelV010100.h"
#include "common/DeviceImp.h"
#include "sequencer/SequencerModelBound.h"
#include "sequencer/SequencerPage.h"

namespace Solvane
{
// The Lark's classes by their own names: each is the sequencer models' shared one, on the
// Lark's table of its protocol. The Lark behaves no differently in any of them.
using LarkDeviceImp = DeviceImp;
using LarkDeviceSeqV010000 = SequencerModelBound<SequencerPage, larkSequencerModelV010000>; // the first protocol's "Seq" page
using LarkDeviceSeqV010100 = SequencerModelBound<SequencerPage, larkSequencerModelV010100>; // the "Sequences" page
} // namespace Solvane
