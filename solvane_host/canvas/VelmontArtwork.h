#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane::Host
{
/** The picture a "Velmont" node's box shows: a wide screen-print style panel, drawn here. */
class VelmontArtwork
{
public:
    static constexpr int width = 1259;
    static constexpr int height = 449;

    static juce::Image create();
};
} // namespace Solvane::Host
