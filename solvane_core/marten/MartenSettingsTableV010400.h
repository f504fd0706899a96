#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/**
    The Marten's single settings: for each, the control that shows it, the command
    that carries it, how a choice becomes the byte on the wire, its key in the
    device's value tree, its default and the text the MIDI monitor shows.
*/
struct MartenSettingRow
{
    const char* guiId;       // the property key in the device's value tree
    const char* control;     // the component name of the panel's control
    int command;
    const char* monitorText;
    const char* kind;        // "combo_stringlist", "combo_numlist" or "slider"
    juce::String displayList; // a combo box's item texts
    juce::String valueList;   // the wire value of each item
    juce::var defaultValue;  // item text, or a slider's number
    bool shown;              // false: built but never shown, synced or changed by a person

    bool isSlider() const noexcept { return juce::String (kind) == "slider"; }
};

class MartenSettingsTableV010400
{
public:
    /** The 43 rows in the table's order. */
    static const std::vector<MartenSettingRow>& rows();

    /** Null for a command or control that no row carries. */
    static const MartenSettingRow* forCommand (int command);
    static const MartenSettingRow* forControl (const juce::String& componentName);
    static const MartenSettingRow* forGuiId (const juce::String& guiId);

    /** The GUI ids in the order a tree is loaded, saved, and filled with defaults. */
    static const juce::StringArray& loadOrder();
    static const juce::StringArray& saveOrder();
    static const juce::StringArray& defaultsOrder();

    /** Knob parameters: the value-tree key of knob k (0-7), parameter p (0-3). */
    static juce::String knobKey (int knob, int parameter);

    /** The comma-separated lists that several rows share. */
    static juce::String channels17();
    static juce::String noteNames128();
};
} // namespace Solvane
