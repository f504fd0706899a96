/*
 * Lays out the keyboard CV settings: a mode line, then a control line shown while the mode is 1,
 * on which the pitch CV kind decides which note box is enabled.
 */
#include "KBCVSettingsPanel.h"

namespace Solvane::Heron
{
KBCVSettingsPanel::KBCVSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                      const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "KB CV Settings", reserved)
{
    addComboBox (addLine ({}), KBCVMode, "Mode", "OFF,Control");

    auto* control = addLine ("Control");
    // Kept in variables because the bindings below need the note boxes; the bend slider needs none
    // and is added last.
    auto* pitch = addComboBox (control, KBCVPitchCV, "Pitch CV", "V/Oct,Hz/V");
    auto* zeroVolt = addComboBox (control, KBCVZeroVNote, "0V Note", noteChoices());
    auto* oneVolt = addComboBox (control, KBCVOneVNote, "1V Note", noteChoices());
    showWhile (KBCVMode, 1, control, { pitch, zeroVolt, oneVolt, addSlider (control, KBCVBendRange, "BendRange", 1) });

    // Only the note of the chosen pitch CV kind means anything.
    coordinator.bindEnabled (KBCVPitchCV, 0, zeroVolt, valueOf (KBCVPitchCV));
    // Value 0 is V/Oct and 1 is Hz/V.
    coordinator.bindEnabled (KBCVPitchCV, 1, oneVolt, valueOf (KBCVPitchCV));
}
} // namespace Solvane::Heron
