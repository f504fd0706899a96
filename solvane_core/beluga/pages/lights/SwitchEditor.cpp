/*
 * Shows the target and value of a Switch in two rows and writes edits straight back to the
 * operator, which is not owned.
 */
#include "SwitchEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

SwitchEditor::SwitchEditor (Switch* operatorToEdit) : switchOperator (operatorToEdit)
{
    initLabel (*this, macroLabel, "Macro");
    initLabel (*this, valueLabel, "Value");
    // The limit applies to what is shown: a target of 0 appears as macro 1.
    initCombo (*this, macroBox, { "1", "2", "3", "4" }, juce::jlimit (1, 4, switchOperator->target),
               [this] (int id) { switchOperator->target = id; });
    initSlider (*this, valueSlider, 1.0, 100.0, 1.0, (double) juce::jlimit (1, 100, switchOperator->value), 0xFFFFB608, 44,
                [this] (double value) { switchOperator->value = (int) value; });
}

void SwitchEditor::resized()
{
    // Two rows of 24 and a gap of 4 fill the preferred height of 52.
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), macroLabel, macroBox, 48);
    area.removeFromTop (4);
    placeRow (area.removeFromTop (24), valueLabel, valueSlider, 48);
}
} // namespace Solvane::Beluga
