/*
 * Declares the per-sequence commands of three models and the tables that describe them. The enums
 * hold equal values but are separate types, so one model's key does not compile against another's
 * map; the row types are all aliases of ComponentTable.
 */
#pragma once

#include "ComponentTable.h"

#include <map>

namespace Solvane
{
// Per-sequence settings of the sequencer models; the values are the sequencer commands.
enum class MartenSeqGuiV010400 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

enum class ErmineSeqGuiV010800 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

enum class WrenSeqGuiV010000 : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

using MartenComponentTableV010400 = ComponentTable;
using ErmineComponentTableV010800 = ComponentTable;
using WrenComponentTableV010000 = ComponentTable;

// Without extern, a const object at namespace scope would be a separate map in each including
// file.
extern const std::map<MartenSeqGuiV010400, MartenComponentTableV010400> MartenSeqGuiComponentMapV010400;
extern const std::map<ErmineSeqGuiV010800, ErmineComponentTableV010800> ErmineSeqGuiComponentMapV010800;
extern const std::map<WrenSeqGuiV010000, WrenComponentTableV010000> wrenSeqGuiComponentMapV010000;
} // namespace Solvane
