/*
 * Fills the pad table with a fixed layout: faders down the two left columns, control change
 * buttons in the upper rows and a 4 x 4 drum grid at the lower right. Row r and column c give pad
 * r * 8 + c.
 */
#include "BeatsGlitcherV010000.h"
#include "BelugaPadColors.h"

namespace Solvane
{
using namespace Beluga;

void BeatsGlitcherV010000::restoreData()
{
    auto set = [this] (int p, int type, int mode, int controller, int onValue, int colourIndex)
    {
        auto& d = pads[(size_t) p];
        d.enabled = true;
        d.type = type;
        d.mode = (std::uint8_t) mode;
        d.param1 = (std::uint8_t) controller;
        d.param2 = (std::uint8_t) onValue;
        d.colour = PadColors[(size_t) colourIndex];
    };

    for (int r = 0; r < 8; ++r)
    {
        // BelugaCustomJob sends only the channel and param1 for a fader, so the mode and on value
        // are 0.
        set (r * 8, VerticalFader, 0, 7, 0, 5);
        set (r * 8 + 1, VerticalFader, 0, 7, 0, 6);
    }

    const int toggles[] { 3, 11, 19 };
    for (int k = 0; k < 3; ++k)
        set (toggles[k], ControlChangeButton, 2, 16 + k, 127, 16);

    const int steps[] { 30, 60, 90, 127 };
    const int lastSteps[] { 30, 60, 90, 120 };
    for (int k = 0; k < 4; ++k)
    {
        // Four pads share one controller with a fixed value each: pad 5 has 60 for controller 10.
        set (4 + k, ControlChangeButton, 0, 10, steps[k], 11);
        set (12 + k, ControlChangeButton, 0, 11, steps[k], 4);
        set (20 + k, ControlChangeButton, 0, 12, lastSteps[k], 6);
    }

    for (int r = 4; r < 8; ++r)
        for (int c = 4; c < 8; ++c)
        {
            auto& d = pads[(size_t) (r * 8 + c)];
            d.enabled = true;
            d.type = DrumGrid;
            d.note = 0;
            d.octaves = 3;
            d.param1 = 36;
            d.colour = PadColors[10];
        }

    setTopButtons (1, 1, 1, 1);
}
} // namespace Solvane
