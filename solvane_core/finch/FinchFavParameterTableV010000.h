#pragma once

#include "compact/CompactParameterTable.h"

namespace Solvane
{
/** The 65 values of the Finch's favourites page: the favourite selector and, for each of sixteen
    pads, its note, control-change number, program-change number and pad mode. */
class FinchFavParameterTableV010000
{
public:
    static const CompactParameterTable& table();

    /** The 128 note names, "C-2" (0) to "G8" (127), and their values, comma-separated. */
    static const char* noteNames();
    static const char* noteValues();
};
} // namespace Solvane
