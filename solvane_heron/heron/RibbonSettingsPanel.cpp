/*
 * Builds the ribbon page in its constructor, with the mode choice on the first line and one line
 * of controls for each mode other than OFF. Each of those lines is handed to showWhile with the
 * mode value it belongs to, so the mode parameter decides which controls apply.
 */
#include "RibbonSettingsPanel.h"

namespace Solvane::Heron
{
RibbonSettingsPanel::RibbonSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                          const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "Ribbon Settings", reserved)
{
    auto* first = addLine ({});
    // The order of this list matters: counted from zero, Pitch Bend is 1, Theremin 2 and MOD
    // Source 3, the numbers passed to showWhile below. A mode put in between would shift them.
    addComboBox (first, RibbonMode, "Mode", "OFF,Pitch Bend,Theremin,MOD Source");

    auto* bend = addLine ("Pitch Bend");
    showWhile (RibbonMode, 1, bend, { addComboBox (bend, RibbonPitchBendChannel, "Channel", channelChoices),
                                      addSlider (bend, RibbonPitchBendSensitivity, "Sensitivity", 10) });

    auto* theremin = addLine ("Theremin");
    // A braced list is evaluated from left to right, so the controls are added to the line in the
    // order written.
    showWhile (RibbonMode, 2, theremin, { addComboBox (theremin, RibbonThereminChannel, "Channel", channelChoices),
                                          addComboBox (theremin, RibbonThereminScale, "Scale", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"),
                                          addComboBox (theremin, RibbonThereminKeySpan, "Key Span", "2,4,6"),
                                          addComboBox (theremin, RibbonThereminKeyLock, "Key Lock", "1,2,3,4,5,6,7,8,9,10,11,12"),
                                          addComboBox (theremin, RibbonThereminOctaveShift, "Octave Shift", "-3,-2,-1,0,1,2,3"),
                                          addSlider (theremin, RibbonThereminGlide, "Glide", 1),
                                          addComboBox (theremin, RibbonThereminHold, "Hold", "OFF,ON") });

    auto* mod = addLine ("MOD Source");
    showWhile (RibbonMode, 3, mod, { addComboBox (mod, RibbonModChannel, "Channel", channelChoices),
                                     addComboBox (mod, RibbonModHold, "Hold", "OFF,ON"),
                                     addSlider (mod, RibbonModCCNumber, "CC Number", 1),
                                     addSlider (mod, RibbonModSensitivity, "Sensitivity", 10) });
}
} // namespace Solvane::Heron
