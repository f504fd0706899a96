#pragma once

#include "../../lights/Color.h"
#include "DeviceControl.h"

#include <array>

namespace Solvane::Beluga
{
/** A Preview operator's card: a picture of the controller showing the Preview's screen; clicks on
    its buttons and pads become presses and releases at their positions. */
class PreviewControl : public DeviceControl
{
public:
    PreviewControl();

    int preferredWidth() const override;
    int preferredHeight() const override;
    void paintBody (juce::Graphics&, juce::Rectangle<int>) override;
    void resizedBody (juce::Rectangle<int>) override;

    /** The 80 cells from the body's size. */
    void calculateLayout();

    /** The controller picture's 80 cells (buttons and pads grown by 2 pixels) inside `area`. */
    static void layoutCells (juce::Rectangle<int> area, std::array<juce::Rectangle<int>, 80>& cells);

    /** The position a cell shows: 1..8 for the top buttons, 10 (row + 1) + column + 1 below. */
    static int cellPosition (int cell);

    /** The first cell containing the point, or -1. */
    int cellAt (juce::Point<int> point) const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::function<void (int, bool)> onInput;
    std::array<Color, 101> screen {};
    juce::Rectangle<int> body;
    std::array<juce::Rectangle<int>, 80> cells {};
    int hoveredCell = -1;
    int pressedCell = -1;
};
} // namespace Solvane::Beluga
