/*
 * Loads the Paint's colour into the picker before hooking onChange, then writes each picked colour
 * straight back.
 */
#include "PaintEditor.h"

namespace Solvane::Beluga
{
PaintEditor::PaintEditor (Paint* operatorToEdit) : paint (operatorToEdit)
{
    picker.setColour (paint->color);
    picker.onChange = [this] (Color c) { paint->color = c; };
    addAndMakeVisible (picker);
}

void PaintEditor::resized()
{
    picker.setBounds (getLocalBounds());
}
} // namespace Solvane::Beluga
