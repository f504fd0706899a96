#pragma once

#include "compact/CompactParameterTable.h"

namespace Solvane
{
/** The Finch's 57 global settings: note play, MIDI channels, CV output, arpeggiator, joystick and twelve knobs. */
class FinchParameterTableV010000
{
public:
    static const CompactParameterTable& table();
};
} // namespace Solvane
