/*
 * Writes the mirror axis and bypass of a Flip straight into the object as the controls change.
 */
#include "FlipEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

FlipEditor::FlipEditor (Flip* operatorToEdit) : flip (operatorToEdit)
{
    // Combo ids start at 1 and the enum is used from 0, so the item order must follow FlipType: id
    // 2, "Vertical", stores value 1.
    initCombo (*this, modeBox, { "Horizontal", "Vertical", "Diagonal +", "Diagonal -" }, (int) flip->mode + 1,
               [this] (int id) { flip->mode = (FlipType) (id - 1); });
    initToggle (*this, bypassToggle, "Bypass", flip->bypass, [this] (bool on) { flip->bypass = on; });
}

void FlipEditor::layOut (juce::Rectangle<int> area, juce::Component& box, juce::Component& toggle)
{
    box.setBounds (area.removeFromTop (24));
    area.removeFromTop (6);
    toggle.setBounds (area.removeFromTop (24));
}

void FlipEditor::resized()
{
    layOut (getLocalBounds(), modeBox, bypassToggle);
}
} // namespace Solvane::Beluga
