#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane
{
/**
    Where the Beluga's pages put their picture of the controller when the window leaves it too
    narrow beside their panels: at the top, across the whole width, with the panels below.
*/
class BelugaPictureFit
{
public:
    /** The picture is this many times as wide as it is high. */
    static constexpr double aspect = 1.95;

    /** The picture at the top of the area, centred across it: as wide as the area and as high as
        leaves `below` pixels under it allow, but never narrower than minimumWidth (its pads'
        size), so the area may not hold all that goes below it. */
    static juce::Rectangle<int> atTop (juce::Rectangle<int> area, int below, int minimumWidth);
};
} // namespace Solvane
