/*
 * Builds the pedal page in its constructor: the mode choice stays on its own line, and the line
 * below it is tied to one value of that mode.
 */
#include "PedalSettingsPanel.h"

namespace Solvane::Heron
{
PedalSettingsPanel::PedalSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                        const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "Pedal Settings", reserved)
{
    addComboBox (addLine ({}), PedalMode, "Mode", "OFF,Control");

    auto* control = addLine ("Control");
    // The 1 is the place of "Control" in the mode list, counted from zero.
    showWhile (PedalMode, 1, control, { addComboBox (control, PedalChannel, "Channel", channelChoices),
                                        addComboBox (control, PedalFunction, "Function", "Hold Keys,Sustain Message,Both"),
                                        addComboBox (control, PedalOption, "Option", "Gate,Toggle") });
}
} // namespace Solvane::Heron
