#pragma once

#include "beluga/lights/Color.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Solvane::Beluga
{
/** A column of colour swatches, newest first; a click hands the colour back. From the keyboard, Up and Down
    move a cursor from swatch to swatch and Space or Return hands its colour back. With no swatch it takes no
    keys (no Tab stop). */
class ColorHistory : public juce::Component
{
public:
    ColorHistory() = default;

    std::function<void (Color)> onPick;
    std::vector<Color> colours;

    /** Moves or inserts the colour to the front, keeping at most 12. */
    void add (Color c);

    /** After `colours` was changed in place: takes keys while it shows a swatch, and redraws. */
    void coloursChanged();

    /** The swatch the keyboard cursor is on. */
    int cursor = 0;

    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorHistory)
};
} // namespace Solvane::Beluga
