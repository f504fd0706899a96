#pragma once

#include "beluga/lights/Color.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Solvane::Beluga
{
/** A column of colour swatches, newest first; a click hands the colour back. */
class ColorHistory : public juce::Component
{
public:
    ColorHistory() = default;

    std::function<void (Color)> onPick;
    std::vector<Color> colours;

    /** Moves or inserts the colour to the front, keeping at most 12. */
    void add (Color c);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorHistory)
};
} // namespace Solvane::Beluga
