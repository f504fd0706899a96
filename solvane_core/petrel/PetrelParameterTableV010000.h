#pragma once

#include "compact/CompactParameterTable.h"

namespace Solvane
{
/** The Petrel's parameters: sixteen step values, the keybed display and four output voltages. */
class PetrelParameterTableV010000
{
public:
    static const CompactParameterTable& table();
};
} // namespace Solvane
