#pragma once

#include "compact/CompactModel.h"

namespace Solvane
{
/** The Finch's entry among the compact models: its header, firmware chunks, both pages' transfer
    orders, its 16-bit values and its page rules. */
const CompactModel& finchModelV010000();

/** What the favourites page needs of the model: the same controller, the page's own name. */
const CompactModel& finchFavouritesModelV010000();
} // namespace Solvane
