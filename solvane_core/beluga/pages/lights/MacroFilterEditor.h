#pragma once

#include "DeviceEditor.h"
#include "beluga/lights/MacroFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Macro Filter: the macro number and a 10 x 10 grid of the values that pass,
    painted with the mouse. */
class MacroFilterEditor : public DeviceEditor
{
public:
    explicit MacroFilterEditor (MacroFilter* operatorToEdit);

    int preferredWidth() const override { return 230; }
    int preferredHeight() const override { return 178; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** The cell (0..99) under a point of the grid, or -1. */
    int cellAt (juce::Point<int> p) const;

    juce::Label macroLabel;
    juce::ComboBox macroBox;
    juce::TextButton allButton { "All" }, noneButton { "None" };

    juce::Rectangle<int> gridArea;
    int lastPaintedCell = -1;

private:
    void toggle (int cell);

    MacroFilter* filter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroFilterEditor)
};
} // namespace Solvane::Beluga
