#pragma once

#include "SignalList.h"

#include <functional>

namespace Solvane::Beluga
{
/** The list walk Flip and Rotate share: each light moves to where `place` sends its position;
    the light above the grid (100) stays. With bypass the untouched lights come first, so the
    list holds both. */
struct GridTransform
{
    static SignalList apply (SignalList list, bool bypass, const std::function<int (int)>& place);
};
} // namespace Solvane::Beluga
