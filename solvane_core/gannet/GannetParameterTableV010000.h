#pragma once

#include "compact/CompactParameterTable.h"

namespace Solvane
{
/** The Gannet's parameters: the control-change number of each of its 27 controls. */
class GannetParameterTableV010000
{
public:
    static const CompactParameterTable& table();
};
} // namespace Solvane
