#pragma once

#include "common/ComponentTable.h"

#include <map>

namespace Solvane
{
/** A settings key of the Lark's first protocol: its command for the 47 settings, 0x7000 and 0x7004 for the
    clock-status and tempo displays. */
enum class LarkDSGuiV010000 : int
{
    SyncStatus = 0x7000,
    Bpm = 0x7004
};

/** The 49 settings of the Lark's first protocol: each its widget, stored key, kind, value mapping and
    default; looked up by key, never walked. */
extern const std::map<LarkDSGuiV010000, ComponentTable> larkGuiComponentMapV010000;

/** The row of a key; null for a key that is none. */
const ComponentTable* findLarkSettingV010000 (int key);
} // namespace Solvane
