/*
 * Lays out the MOD CV settings: a mode line, then source and voltage on a line shown while the
 * mode is 1.
 */
#include "ModCVSettingsPanel.h"

namespace Solvane::Heron
{
ModCVSettingsPanel::ModCVSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                        const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "MOD CV Settings", reserved)
{
    addComboBox (addLine ({}), ModCVMode, "Mode", "OFF,Control");

    auto* control = addLine ("Control");
    // Four sources and eight voltages match the table's ranges 0 to 3 and 0 to 7, so value 0 is 5V
    // and 7 is 12V.
    showWhile (ModCVMode, 1, control, { addComboBox (control, ModCVSource, "Source", "Mod Wheel,Keyboard Velocity,Keyboard Aftertouch,Ribbon"),
                                        addComboBox (control, ModCVVoltage, "Voltage", "5V,6V,7V,8V,9V,10V,11V,12V") });
}
} // namespace Solvane::Heron
