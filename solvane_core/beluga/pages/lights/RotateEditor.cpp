/*
 * Writes the chosen angle and the bypass state straight into the Rotate, which is not owned.
 */
#include "RotateEditor.h"

#include "EditorControls.h"
#include "FlipEditor.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

RotateEditor::RotateEditor (Rotate* operatorToEdit) : rotate (operatorToEdit)
{
    // Combo ids start at 1 because JUCE keeps 0 for no selection: "180" has id 2 and is stored as
    // mode 1.
    initCombo (*this, modeBox, { "90", "180", "270" }, (int) rotate->mode + 1,
               [this] (int id) { rotate->mode = (RotateType) (id - 1); });
    initToggle (*this, bypassToggle, "Bypass", rotate->bypass, [this] (bool on) { rotate->bypass = on; });
}

void RotateEditor::resized()
{
    FlipEditor::layOut (getLocalBounds(), modeBox, bypassToggle);
}
} // namespace Solvane::Beluga
