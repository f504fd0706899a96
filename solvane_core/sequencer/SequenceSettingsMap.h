#pragma once

#include "common/ComponentTable.h"

#include <map>

namespace Solvane
{
// The per-sequence settings a sequencer model shows; the values are the sequencer commands.
enum class SequenceSetting : int
{
    Length = 0x6B,
    Swing = 0x6C,
    Gate = 0x6D
};

// A model's rows for its per-sequence settings, kept in the model's folder.
using SequenceSettingsMap = std::map<SequenceSetting, ComponentTable>;

// The row for a setting's command, or nullptr when the map has none.
inline const ComponentTable* findSequenceSetting (const SequenceSettingsMap& map, int code)
{
    const auto found = map.find ((SequenceSetting) code);
    return found != map.end() ? &found->second : nullptr;
}
} // namespace Solvane
