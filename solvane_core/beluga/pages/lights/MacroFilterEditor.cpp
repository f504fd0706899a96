/*
 * Edits which of 100 macro values pass, as a grid of flags in which cell k stands for the value k
 * + 1. resized() sets gridArea, and both cellAt() and paint() divide it into tenths, so a click
 * hits the cell drawn there. A press inverts one cell and a drag inverts each cell it enters, with
 * lastPaintedCell linking the two. Changes go straight into the filter, followed by a repaint.
 */
#include "MacroFilterEditor.h"

#include "EditorControls.h"
#include "beluga/lights/LightRuntime.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

MacroFilterEditor::MacroFilterEditor (MacroFilter* operatorToEdit) : filter (operatorToEdit)
{
    initLabel (*this, macroLabel, "Macro");
    // A stored number outside 1..4 is shown as the nearest choice, so 7 appears as "4"; clamping
    // the argument does not change filter->macro.
    initCombo (*this, macroBox, { "1", "2", "3", "4" }, juce::jlimit (1, 4, filter->macro), [this] (int id) {
        filter->macro = id;
        repaint();
    });
    allButton.onClick = [this] {
        filter->filter.fill (true);
        repaint();
    };
    noneButton.onClick = [this] {
        filter->filter.fill (false);
        repaint();
    };
    addAndMakeVisible (allButton);
    addAndMakeVisible (noneButton);
}

void MacroFilterEditor::resized()
{
    auto area = getLocalBounds();
    auto top = area.removeFromTop (juce::jmin (24, area.getHeight()));
    macroLabel.setBounds (top.removeFromLeft (juce::jmin (42, top.getWidth())));
    macroBox.setBounds (top.removeFromLeft (juce::jmin (50, top.getWidth())));
    noneButton.setBounds (top.removeFromRight (juce::jmin (46, top.getWidth())).reduced (0, 1));
    top.removeFromRight (juce::jmin (4, top.getWidth()));
    allButton.setBounds (top.removeFromRight (juce::jmin (40, top.getWidth())).reduced (0, 1));
    area.removeFromTop (4);
    gridArea = area;
}

int MacroFilterEditor::cellAt (juce::Point<int> p) const
{
    // An empty gridArea contains no point, so the divisions below never see a zero cell size.
    if (! gridArea.contains (p))
        return -1;

    // Cell sizes are fractional so that ten cells fill the area exactly. In a 230 x 150 grid a
    // cell is 23 x 15, and a point 50 right and 40 down gives column 2, row 2: cell 22, drawn as
    // 23.
    const double cw = gridArea.getWidth() / 10.0, ch = gridArea.getHeight() / 10.0;
    const int k = (int) ((p.x - gridArea.getX()) / cw) + 10 * (int) ((p.y - gridArea.getY()) / ch);
    return k <= 99 ? k : -1;
}

void MacroFilterEditor::toggle (int cell)
{
    // Remembering the cell stops small drag movements inside it from inverting it again. The index
    // must be 0..99, which both callers ensure by rejecting -1.
    lastPaintedCell = cell;
    filter->filter[(size_t) cell] = ! filter->filter[(size_t) cell];
    repaint();
}

void MacroFilterEditor::mouseDown (const juce::MouseEvent& e)
{
    if (const int k = cellAt (e.getPosition()); k >= 0)
        toggle (k);
}

void MacroFilterEditor::mouseDrag (const juce::MouseEvent& e)
{
    // Only the latest cell is remembered: dragging from 5 to 6 and back inverts 5 twice, while
    // leaving the grid and re-entering at the same cell changes nothing.
    if (const int k = cellAt (e.getPosition()); k >= 0 && k != lastPaintedCell)
        toggle (k);
}

void MacroFilterEditor::paint (juce::Graphics& g)
{
    const float cw = (float) gridArea.getWidth() / 10.0f, ch = (float) gridArea.getHeight() / 10.0f;
    // The value of a stored macro number outside 1..4 is not outlined: there is no such macro.
    const int current = filter->runtime != nullptr && filter->macro >= 1 && filter->macro <= 4
                            ? filter->runtime->macros[(size_t) filter->macro - 1]
                            : -1;

    for (int k = 0; k < 100; ++k)
    {
        const juce::Point<float> origin ((float) gridArea.getX() + (float) (k % 10) * cw, (float) gridArea.getY() + (float) (k / 10) * ch);
        const juce::Rectangle<float> cell (origin.x + 1.0f, origin.y + 1.0f, juce::jmax (cw - 2.0f, 0.0f), juce::jmax (ch - 2.0f, 0.0f));
        const bool on = filter->filter[(size_t) k];
        g.setColour (juce::Colour (on ? 0xFF34C759 : 0xFF2C2C2C));
        g.fillRect (cell);

        if (on)
        {
            g.setColour (juce::Colour (0xFF0D3D18));
            g.setFont (juce::jmin (ch - 3.0f, 11.0f));
            g.drawText (juce::String (k + 1), juce::Rectangle<float> (origin.x, origin.y, cw, ch).toNearestInt(), juce::Justification::centred, false);
        }

        // The outline follows the macro's current value whether or not that value passes; -1
        // matches no cell.
        if (k + 1 == current)
        {
            g.setColour (juce::Colours::white);
            g.drawRect (cell, 1.5f);
        }
    }
}
} // namespace Solvane::Beluga
