/*
 * Ties a mode combo box to the edited Clear: it opens on the stored mode, and a choice is written
 * straight back with no apply step.
 */
#include "ClearEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

ClearEditor::ClearEditor (Clear* operatorToEdit) : clear (operatorToEdit)
{
    initLabel (*this, modeLabel, "Mode");
    // Ids are the enum value plus 1, since JUCE keeps 0 for no selection.
    initCombo (*this, modeBox, { "Lights", "Multi", "Both" }, (int) clear->mode + 1,
               [this] (int id) { clear->mode = (ClearType) (id - 1); });
}

void ClearEditor::resized()
{
    const int labelWidth = juce::jmin (44, getWidth());
    modeLabel.setBounds (0, 0, labelWidth, getHeight());
    modeBox.setBounds (44, (getHeight() - 24) / 2, juce::jmax (0, getWidth() - 44), 24);
}
} // namespace Solvane::Beluga
