#pragma once

#include "WrenDevSetV010000Types.h"

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/** One element of the Wren's settings page: its widget, stored key, default, lists and message. */
struct WrenParameterV010000
{
    enum class Kind
    {
        combo,
        slider,
        label
    };

    int element;
    juce::String componentName;
    Kind kind;
    juce::String key;          // property name in value trees; empty: not stored
    juce::String defaultText;  // combo boxes: the default item's text; the label: its text
    int defaultValue;          // sliders: the default; element 1: the default item's id
    int initialValue;          // sliders: the value at construction
    juce::String choices;      // combo boxes: the items, comma-separated
    int minimum, maximum;      // sliders
    juce::String captionName, captionText; // the label attached on the left; empty name: none
    int selector;              // WrenDevSetV010000MidiCmd
    juce::String values;       // combo boxes: the device value of each item (edit direction)
    juce::String replyValues;  // where replies use another list than edits; empty: values
    juce::String description;  // shown in the MIDI monitor with each edit

    bool isCombo() const noexcept { return kind == Kind::combo; }
    bool isSlider() const noexcept { return kind == Kind::slider; }
    bool isStored() const noexcept { return key.isNotEmpty(); }

    /** The output channel is selected by item id; every other combo box by its item text. */
    bool isOutChannel() const noexcept { return element == WrenDevSetV010000Types::Settings_OutChannel; }
    const char* kindText() const noexcept
    {
        return isOutChannel() ? "combo_numlist" : isCombo() ? "combo_stringlist" : isSlider() ? "slider" : "label";
    }

    const juce::String& valuesFromDevice() const noexcept { return replyValues.isNotEmpty() ? replyValues : values; }

    /** A programmable knob's widget: its index 0 to 3 and its field (-1 Mode, 0 CC, 1 channel, 2 low, 3 high); -1 for others. */
    int knobIndex() const noexcept;
    int knobField() const noexcept;
};

/** The Wren's settings elements in element order, and lookups into them. */
namespace WrenParameterTableV010000
{
    const std::vector<WrenParameterV010000>& parameters();

    /** Null for an element or selector that is no parameter. */
    const WrenParameterV010000* forElement (int element);
    const WrenParameterV010000* forSelector (int selector);

    /** The lists as the page shows them. */
    const juce::String& channelList();
    const juce::String& channelOrUserList();
    const juce::String& noteList();

    /** The knob channels' device values, "User" being 65. */
    const juce::String& knobChannelValues();

    /** The element of a knob's field (0 CC, 1 channel, 2 low, 3 high; -1 Mode). */
    int knobElement (int knob, int field) noexcept;
} // namespace WrenParameterTableV010000
} // namespace Solvane
