/*
 * Lays out the keyboard settings: a mode line, then a line with channel and transposition shown
 * while the mode is 1.
 */
#include "KeyBoardSettingsPanel.h"

namespace Solvane::Heron
{
KeyBoardSettingsPanel::KeyBoardSettingsPanel (int, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                              const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState, "KeyBoard Settings", reserved)
{
    addComboBox (addLine ({}), KeyBoardMode, "Mode", "OFF,Control");

    auto* control = addLine ("Control");
    // The lists have to match the table's ranges entry for entry: 23 semitone choices for 0 to 22
    // and 7 octave choices for 0 to 6, so "0" is semitone value 11 and octave value 3.
    showWhile (KeyBoardMode, 1, control, { addComboBox (control, KeyBoardChannel, "Channel", channelChoices),
                                           addComboBox (control, KeyBoardTransSemitone, "Trans Semitone",
                                                        "-11,-10,-9,-8,-7,-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9,10,11"),
                                           addComboBox (control, KeyBoardTransOctave, "Trans Octave", "-3,-2,-1,0,1,2,3") });
}
} // namespace Solvane::Heron
