/*
 * Resets each pad's colours, function and parameters to the defaults of PadData; the enabled flag
 * keeps its value.
 */
#include "CustomModeV010000.h"

namespace Solvane
{
using namespace Beluga;

void CustomModeV010000::restoreData()
{
    for (auto& d : pads)
    {
        d.colour = 0xFF333333;
        d.onColour = 0xFF00FF00;
        d.type = Empty;
        d.note = d.octaves = d.mode = d.channel = d.param1 = d.param2 = 0;
    }

    setTopButtons (0, 0, 0, 0);
}
} // namespace Solvane
