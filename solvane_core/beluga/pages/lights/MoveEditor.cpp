/*
 * Edits a Move through an OffsetGrid, a caption and three option controls. The grid writes into
 * the Move's own offset and then calls onChange, which refreshes the caption; the other controls
 * write their fields directly. The Move must outlive the editor, since the grid keeps a pointer
 * into it.
 */
#include "MoveEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

// The grid is built from the parameter because it is declared before the move member, which is not
// yet set at that point.
MoveEditor::MoveEditor (Move* operatorToEdit) : grid (&operatorToEdit->offset), move (operatorToEdit)
{
    grid.onChange = [this] { updateLabel(); };
    addAndMakeVisible (grid);

    caption.setColour (juce::Label::textColourId, juce::Colour (textGrey));
    caption.setFont (juce::Font (12.0f));
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);

    initToggle (*this, absoluteToggle, "Absolute", move->offset.abs, [this] (bool on) {
        // Only the flag flips: the shift (x, y) and the target (ax, ay) are separate fields, so
        // each survives the switch. The marker and caption must both be redrawn from the other
        // pair.
        move->offset.abs = on;
        grid.repaint();
        updateLabel();
    });
    initCombo (*this, gridBox, { "Full", "Square" }, move->grid == GridType::Square ? 2 : 1,
               [this] (int id) { move->grid = id == 2 ? GridType::Square : GridType::Full; });
    initToggle (*this, wrapToggle, "Wrap", move->wrap, [this] (bool on) { move->wrap = on; });
    updateLabel();
}

void MoveEditor::updateLabel()
{
    const auto& o = move->offset;
    caption.setText (o.abs ? "Target (" + juce::String (o.ax) + ", " + juce::String (o.ay) + ")"
                           : "Offset (" + juce::String (o.x) + ", " + juce::String (o.y) + ")",
                     juce::dontSendNotification);
}

void MoveEditor::resized()
{
    auto area = getLocalBounds();
    // The 68 pixels are what follows the grid: 4 + 20 + 22 + 22. At 200 x 236 the side is 168,
    // centred 16 pixels in.
    const int side = juce::jmax (1, juce::jmin (area.getHeight() - 68, area.getWidth()));
    auto top = area.removeFromTop (juce::jmin (area.getHeight(), side));
    grid.setBounds (top.getX() + (top.getWidth() - side) / 2, top.getY() + (top.getHeight() - side) / 2, side, side);
    area.removeFromTop (4);
    caption.setBounds (area.removeFromTop (20));
    absoluteToggle.setBounds (area.removeFromTop (22).reduced (4, 0));
    auto last = area.removeFromTop (22);
    // For a width of 200 the box takes 120 and the toggle gets 72 from x = 124.
    const int boxWidth = last.getWidth() * 3 / 5;
    gridBox.setBounds (last.withWidth (boxWidth).reduced (2, 1));
    wrapToggle.setBounds (last.getX() + boxWidth + 4, last.getY(), juce::jmax (0, last.getWidth() - boxWidth - 8), last.getHeight());
}
} // namespace Solvane::Beluga
