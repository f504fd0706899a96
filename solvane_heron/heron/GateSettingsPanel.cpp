/*
 * Builds a mode row and a level row; the level shows only while the mode is 1, the position of
 * "Control" in its list, so OFF hides it.
 */
#include "GateSettingsPanel.h"

namespace Solvane::Heron
{
GateSettingsPanel::GateSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                      const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "Gate Settings", reserved)
{
    addComboBox (addLine ({}), GateMode, "Mode", "OFF,Control");

    auto* control = addLine ("Control");
    showWhile (GateMode, 1, control, { addComboBox (control, GateLevel, "Level", "S-Trig,V-Trig 5V,V-Trig 12V") });
}
} // namespace Solvane::Heron
