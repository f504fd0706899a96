/*
 * Lays out one pad's settings from its block of 26 parameters. The mode on the first line decides
 * which of the four lines below is shown, each tied to one mode value from 1 to 4, and each of
 * those lines ends with a colour of its own.
 */
#include "PadSettingsPanel.h"

namespace Solvane::Heron
{
namespace
{
    // The 16 names pair by position with HERON_COLOUR_UI_MAP: the first stands for value 1, the
    // last for 16. Reordering them would give stored colours other names.
    const juce::String colourChoices ("Crimson Red,Deep Rose,Hot Magenta,Dusty Rose,Coral Pink,Burnt Orange,Golden Yellow,Lime Green,"
                                      "Spring Green,Emerald Green,Sage Green,Mint Green,Turquoise Cyan,Azure Blue,Deep Purple,Vivid Purple");
} // namespace

PadSettingsPanel::PadSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                    const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState,
                          juce::String::formatted ("Pad %d Settings", juce::jlimit (22, 37, index) - 21), reserved)
{
    // 429 is the number of the first pad's mode, after all knobs, faders, drawbars and parts.
    // Index 23 gives 455 and the title "Pad 2"; the last pad starts at 819 and ends at 844, just
    // before the single settings.
    const int b = 429 + 26 * (juce::jlimit (22, 37, index) - 22);
    const auto p = [b] (int offset) { return (Parameter) (b + offset); };

    auto* first = addLine ({});
    addComboBox (first, p (0), "Mode", "OFF,Midi Note,Switched Control,Patch Change,MMC");
    // Offset 1 is the first of the eight name characters; offsets 2 to 8 get no control of their
    // own, so the settings below resume at 9.
    addNameButton (first, p (1), "Pad Name");

    auto* note = addLine ("Midi Note");
    showWhile (p (0), 1, note, { addComboBox (note, p (9), "Channel", channelChoices),
                                 addComboBox (note, p (10), "Option", "Gate,Toggle"),
                                 addComboBox (note, p (11), "Note", noteChoices()),
                                 addComboBox (note, p (12), "Color", colourChoices) });

    auto* switched = addLine ("Switched Control");
    showWhile (p (0), 2, switched, { addComboBox (switched, p (13), "Channel", channelChoices),
                                     addComboBox (switched, p (14), "Option", "Gate,Toggle"),
                                     addSlider (switched, p (15), "CC", 1),
                                     addSlider (switched, p (16), "Off Value", 1),
                                     addSlider (switched, p (17), "On Value", 1),
                                     addComboBox (switched, p (18), "Color", colourChoices) });

    auto* patch = addLine ("Patch Change");
    showWhile (p (0), 3, patch, { addComboBox (patch, p (19), "Channel", channelChoices),
                                  addSlider (patch, p (20), "Program Number", 1),
                                  addSlider (patch, p (21), "Bank LSB", 1),
                                  addSlider (patch, p (22), "Bank MSB", 1),
                                  addComboBox (patch, p (23), "Color", colourChoices) });

    auto* mmc = addLine ("MMC");
    showWhile (p (0), 4, mmc, { addComboBox (mmc, p (24), "MMC", "Start,Stop,Record"),
                                addComboBox (mmc, p (25), "Color", colourChoices) });
}

void PadSettingsPanel::buttonClicked (juce::Button*)
{
    openNameDialog ("Edit Pad Name");
}
} // namespace Solvane::Heron
