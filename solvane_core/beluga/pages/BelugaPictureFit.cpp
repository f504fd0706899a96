/*
 * Fits a picture of fixed proportions at the top of an area, settling the height first and
 * deriving the width from it.
 */
#include "BelugaPictureFit.h"

namespace Solvane
{
juce::Rectangle<int> BelugaPictureFit::atTop (juce::Rectangle<int> area, int below, int minimumWidth)
{
    // An area of 600 by 700 with 200 below allows min(307, 500) = 307; unless the minimum is
    // larger, the width becomes 598.
    const int fitting = juce::jmin ((int) (area.getWidth() / aspect), area.getHeight() - below);
    const int height = juce::jmax (fitting, (int) (minimumWidth / aspect));
    const int width = (int) (height * aspect);
    return { area.getX() + juce::jmax (0, (area.getWidth() - width) / 2), area.getY(), width, height };
}
} // namespace Solvane
