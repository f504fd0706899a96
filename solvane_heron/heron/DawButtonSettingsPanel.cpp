/*
 * Builds three rows in the constructor, each control tied to its own parameter through the base
 * class helpers. No row is passed to showWhile(), so none depends on another control's value.
 */
#include "DawButtonSettingsPanel.h"

namespace Solvane::Heron
{
DawButtonSettingsPanel::DawButtonSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                                const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "DAW Button Settings", reserved)
{
    auto* quant = addLine ("Quant");
    addComboBox (quant, DawQuantChannel, "Channel", channelChoices);
    addSlider (quant, DawQuantCC, "CC", 1);
    addSlider (quant, DawQuantOffValue, "Off Value", 1);
    addSlider (quant, DawQuantOnValue, "On Value", 1);

    auto* view = addLine ("View");
    addComboBox (view, DawViewChannel, "Channel", channelChoices);
    addSlider (view, DawViewCC, "CC", 1);
    addSlider (view, DawViewOffValue, "Off Value", 1);
    addSlider (view, DawViewOnValue, "On Value", 1);

    auto* hold = addLine ("Hold");
    addComboBox (hold, DawHoldChannel, "Channel", channelChoices);
    // Hold takes a function and an option instead of the CC and value sliders of the other two
    // rows. The choices are one comma-separated string, so their order matters.
    addComboBox (hold, DawHoldFunction, "Function", "Hold Keys,Sustain Msg,Both");
    addComboBox (hold, DawHoldOption, "Option", "Gate,Toggle");
}
} // namespace Solvane::Heron
