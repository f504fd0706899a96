/*
 * Builds one fader's panel, working out its parameter numbers from the index. The mode chosen in
 * the first row decides which of the two following rows shows.
 */
#include "FaderSettingsPanel.h"

namespace Solvane::Heron
{
FaderSettingsPanel::FaderSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                        const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState,
                          juce::String::formatted ("Fader %d Settings", juce::jlimit (9, 17, index) - 8), reserved)
{
    // Each fader has 13 parameters from 180 and 4 drawbar parameters from 297. Index 10 gives f 1,
    // b 193, d 301 and the title "Fader 2 Settings"; index 17 ends its first block at 296, just
    // below the drawbar block.
    const int f = juce::jlimit (9, 17, index) - 9;
    const int b = 180 + 13 * f;
    const int d = 297 + 4 * f;
    const auto p = [] (int n) { return (Parameter) n; };

    auto* first = addLine ({});
    addComboBox (first, p (b), "Mode", "OFF,Fader,Drawbar");
    addNameButton (first, p (b + 1), "Fader Name");

    auto* fader = addLine ("Fader");
    // The 1 is the position of "Fader" in the mode list, counted from 0; reordering that list
    // would show the wrong row.
    showWhile (p (b), 1, fader, { addComboBox (fader, p (b + 9), "Channel", channelChoices),
                                  addSlider (fader, p (b + 10), "CC", 1),
                                  addSlider (fader, p (b + 11), "Min", 1),
                                  addSlider (fader, p (b + 12), "Max", 1) });

    auto* drawbar = addLine ("Drawbar");
    showWhile (p (b), 2, drawbar, { addComboBox (drawbar, p (d), "Channel", channelChoices),
                                    addSlider (drawbar, p (d + 1), "CC", 1),
                                    addSlider (drawbar, p (d + 2), "Min", 1),
                                    addSlider (drawbar, p (d + 3), "Max", 1) });
}

void FaderSettingsPanel::buttonClicked (juce::Button*)
{
    openNameDialog ("Edit Fader Name");
}
} // namespace Solvane::Heron
