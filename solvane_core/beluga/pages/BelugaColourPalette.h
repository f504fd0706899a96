#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/** The controller's 128 colours in 16 x 8 cells, greys first, then by hue and brightness. */
class BelugaColourPalette : public juce::Component
{
public:
    BelugaColourPalette();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void (int)> onColourSelected;
    int selectedIndex = -1;
    int displayOrder[128];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaColourPalette)
};
} // namespace Solvane
