#pragma once

#include "CompactWidgetStyle.h"

namespace Solvane
{
/** One parameter of a compact settings page: its widget, its message and its stored key. */
struct CompactParameter
{
    int element;               // the page's element number, from 1; 0 for a widget that carries no value
    int command;               // the SysEx command byte
    const char* componentName; // also the builder's name
    const char* description;   // shown in the MIDI monitor with every message; empty: never sent by the page
    const char* key;           // property name in value trees and files; empty: not stored
    const CompactWidgetStyle* style;
    const char* labelText;
    bool labelAttached;        // the label sits on the widget's left
    const char* choices = "";  // combo boxes: item texts, comma-separated, blanks kept
    const char* midiValues = ""; // combo boxes: the MIDI value of each item
    const char* defaultText = nullptr; // combo boxes: the item the defaults select; null: "1", matched exactly

    bool isSlider() const noexcept { return style->kind == CompactWidgetStyle::Kind::slider; }
    bool isCombo() const noexcept { return style->kind == CompactWidgetStyle::Kind::comboBox; }
    bool isKeyboard() const noexcept { return style->kind == CompactWidgetStyle::Kind::keyboard; }
    bool isValueLabel() const noexcept { return style->kind == CompactWidgetStyle::Kind::valueLabel; }
    bool isStored() const noexcept { return key != nullptr && *key != 0; }

    /** A combo box's default item text. */
    const char* comboDefaultText() const noexcept { return defaultText != nullptr ? defaultText : "1"; }

    /** Display-only widgets show what the controller reports and never write to it. */
    bool isDisplayOnly() const noexcept { return style->displayOnly; }

    /** The value kind text of the page's conversions. */
    const char* valueKind() const noexcept
    {
        if (isSlider())
            return "slider";

        return isCombo() ? "combo_stringlist" : "";
    }
};
} // namespace Solvane
