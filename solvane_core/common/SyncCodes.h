#pragma once

#include "heron/HeronParameter.h"
#include "siskin/SiskinParameter.h"

#include <vector>

namespace Solvane
{
// The identifiers each model's sync thread requests or writes, in the order it
// walks them. The order is the sync order; several lists leave ascending order.

extern const std::vector<int> DunlinGuiV010000_codes;
extern const std::vector<int> PetrelGuiV010000_codes;
extern const std::vector<int> GannetGuiV010000_codes;
extern const std::vector<int> FinchGuiV010000_codes;
extern const std::vector<int> FinchFavGuiV010000_codes;

extern const std::vector<int> MartenGuiV010400_codes;
extern const std::vector<int> MartenSeqGuiV010400_codes;
extern const std::vector<int> ErmineSeqGuiV010800_codes;
extern const std::vector<int> WrenGuiV010000_codes;     // knob entries: command << 8 | knob
extern const std::vector<int> wrenSeqGuiV010000_codes;

// The Plover: settings, controller page, Trackloom page and Trackloom tracks.
extern const std::vector<int> settingsSyncCodeV010000;
extern const std::vector<int> controllerSyncCodeV010000;
extern const std::vector<int> trackloomSyncCodeV010000;
extern const std::vector<int> trackSyncCodeV010000;     // command << 8 | track

namespace Siskin
{
    extern const std::vector<Parameter> syncDeviceParam;
    extern const std::vector<Parameter> syncKnobParam;
} // namespace Siskin

namespace Heron
{
    extern const std::vector<Parameter> syncParam;
} // namespace Heron
} // namespace Solvane
