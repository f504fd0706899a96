/*
 * Lays out one part's settings from its block of 24 parameters. As with the pads, mode values 1 to
 * 4 each show one line, but parts have no colours, and their note line carries off and on
 * velocities instead.
 */
#include "PartSettingsPanel.h"

namespace Solvane::Heron
{
PartSettingsPanel::PartSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                      const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState,
                          juce::String::formatted ("Part %d Settings", juce::jlimit (18, 21, index) - 17), reserved)
{
    // 333 is the number of the first part's mode, after the knobs, faders and drawbars. Index 19
    // gives 357 and the title "Part 2"; the last part ends at 428, right before the pads.
    const int b = 333 + 24 * (juce::jlimit (18, 21, index) - 18);
    const auto p = [b] (int offset) { return (Parameter) (b + offset); };

    auto* first = addLine ({});
    addComboBox (first, p (0), "Mode", "OFF,Midi Note,Switched Control,Patch Change,MMC");
    addNameButton (first, p (1), "Part Name");

    auto* note = addLine ("Midi Note");
    showWhile (p (0), 1, note, { addComboBox (note, p (9), "Channel", channelChoices),
                                 addComboBox (note, p (10), "Option", "Gate,Toggle"),
                                 addComboBox (note, p (11), "Note", noteChoices()),
                                 addSlider (note, p (12), "Off Velocity", 1),
                                 addSlider (note, p (13), "On Velocity", 1) });

    auto* switched = addLine ("Switched Control");
    // From here the offsets differ from the pad's: without a note colour, but with two velocities,
    // the switched settings start at 14 rather than 13.
    showWhile (p (0), 2, switched, { addComboBox (switched, p (14), "Channel", channelChoices),
                                     addComboBox (switched, p (15), "Option", "Gate,Toggle"),
                                     addSlider (switched, p (16), "CC", 1),
                                     addSlider (switched, p (17), "Off Value", 1),
                                     addSlider (switched, p (18), "On Value", 1) });

    auto* patch = addLine ("Patch Change");
    showWhile (p (0), 3, patch, { addComboBox (patch, p (19), "Channel", channelChoices),
                                  addSlider (patch, p (20), "Program Number", 1),
                                  addSlider (patch, p (21), "Bank LSB", 1),
                                  addSlider (patch, p (22), "Bank MSB", 1) });

    auto* mmc = addLine ("MMC");
    // MMC is offset 23, the block's last parameter; its three choices match the range 0 to 2.
    showWhile (p (0), 4, mmc, { addComboBox (mmc, p (23), "MMC", "Start,Stop,Record") });
}

void PartSettingsPanel::buttonClicked (juce::Button*)
{
    openNameDialog ("Edit Part Name");
}
} // namespace Solvane::Heron
