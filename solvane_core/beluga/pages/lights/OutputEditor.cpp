/*
 * Edits an Output's target in place: the slider starts on the stored value, and a change is cast
 * to int and written straight back through the pointer.
 */
#include "OutputEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

OutputEditor::OutputEditor (Output* operatorToEdit) : output (operatorToEdit)
{
    initLabel (*this, trackLabel, "Track");
    initSlider (*this, targetSlider, -1.0, 15.0, 1.0, (double) output->target, 0xFFFFB608, 44,
                [this] (double value) { output->target = (int) value; });
}

void OutputEditor::resized()
{
    placeRow (getLocalBounds(), trackLabel, targetSlider, 48);
}
} // namespace Solvane::Beluga
