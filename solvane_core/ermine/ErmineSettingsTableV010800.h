#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/**
    One of the Ermine's single settings: the control that shows it, the command that
    carries it, how a choice becomes the byte on the wire, its key in the device's
    value tree, its default and the text the MIDI monitor shows.
*/
struct ErmineSettingRow
{
    const char* guiId;        // the property key in the device's value tree
    const char* control;      // the component name of the panel's control
    const char* group;
    const char* caption;
    int command;
    const char* monitorText;
    const char* kind;         // "combo_stringlist", "combo_numlist" or "slider"
    juce::String displayList; // a combo box's item texts; a slider's "min,max"
    juce::String valueList;   // the wire value of each item
    juce::var defaultValue;   // item text, or a number
    bool hidden;              // built without items, never shown or synced

    bool isSlider() const noexcept { return juce::String (kind) == "slider"; }
};

class ErmineSettingsTableV010800
{
public:
    /** The 58 rows in the table's order. */
    static const std::vector<ErmineSettingRow>& rows();

    /** Null for a command, control or key that no row carries. */
    static const ErmineSettingRow* forCommand (int command);
    static const ErmineSettingRow* forControl (const juce::String& componentName);

    /** Key of knob k (0-7) of bank b, parameter p (0-3): "ERMINE-9" and three digits. */
    static juce::String knobKey (int bank, int knob, int parameter);

    /** Key of the channel preset of row r (0 global, 1-8 sequences), channel index c (0-15). */
    static juce::String presetKey (int row, int channelIndex);

    static juce::String channelsWithUser();
    static juce::String channelValuesWithUser();
    static juce::String noteNames128();
    static juce::String numbers (int first, int last);

    static constexpr int numKnobValues = 64;
    static constexpr int numPresetValues = 144;
};
} // namespace Solvane
