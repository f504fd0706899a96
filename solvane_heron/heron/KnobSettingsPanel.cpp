/*
 * Lays out one knob's settings from its block of 20 parameters: mode and name first, then one line
 * per active mode, of which the mode value shows the matching one.
 */
#include "KnobSettingsPanel.h"

namespace Solvane::Heron
{
KnobSettingsPanel::KnobSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                                      const HeronReservedBytes* reserved)
    : HeronSettingsPanel (environment, device, parameterState,
                          juce::String::formatted ("Knob %d Settings", juce::jlimit (0, 8, index) + 1), reserved)
{
    // An index outside 0 to 8 is clamped, here and in the title alike. Index 1 gives base 20, so p
    // (9) is number 29, Knob2Channel.
    const int b = 20 * juce::jlimit (0, 8, index);
    const auto p = [b] (int offset) { return (Parameter) (b + offset); };

    auto* first = addLine ({});
    addComboBox (first, p (0), "Mode", "OFF,ABSOLUTE,RELATIVE 1,RELATIVE 2,RELATIVE 3");
    addNameButton (first, p (1), "Knob Name");

    auto* absolute = addLine ("Absolute");
    showWhile (p (0), 1, absolute, { addComboBox (absolute, p (9), "Channel", channelChoices),
                                     addComboBox (absolute, p (10), "Acceleraton", "None,Medium,Fast"),
                                     addSlider (absolute, p (11), "CC", 1),
                                     addSlider (absolute, p (12), "Min", 1),
                                     addSlider (absolute, p (13), "Max", 1) });

    // Mode values 2 to 4 select the relative lines, each with two parameters from offset 14 on: r
    // = 1 shows for mode 3 and uses offsets 16 and 17.
    for (int r = 0; r < 3; ++r)
    {
        auto* relative = addLine ("Relative " + juce::String (r + 1));
        showWhile (p (0), (std::uint16_t) (2 + r), relative, { addComboBox (relative, p (14 + 2 * r), "Channel", channelChoices),
                                                               addSlider (relative, p (15 + 2 * r), "CC", 1) });
    }
}

void KnobSettingsPanel::buttonClicked (juce::Button*)
{
    openNameDialog ("Edit Knob Name");
}
} // namespace Solvane::Heron
