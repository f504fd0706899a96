#pragma once

#include <vector>

namespace Solvane
{
/** One parameter of the Dunlin's settings page: its widget, its message and its stored key. */
struct DunlinParameterV010000
{
    enum class Widget
    {
        stepKnob,    // rotary slider, 0 to 127
        voltageBar,  // display-only bar, 0 to 8 V
        ccNumberBar, // bar with a text box, 1 to 127
        comboBox,    // item texts with a parallel list of MIDI values
        keyboard     // display of the notes the controller plays; carries no value
    };

    int element;               // DunlinDevSetV010000ElemType
    int command;               // DunlinDevSetV010000MidiCmd: the SysEx command byte
    const char* componentName; // also the builder's name
    const char* description;   // shown in the MIDI monitor with every message; empty: never sent by the page
    const char* key;           // property name in value trees and files; empty: not stored
    Widget widget;
    const char* labelText;
    bool labelAttached;        // the label sits on the widget's left
    const char* choices;       // combo boxes: item texts, comma-separated, blanks kept
    const char* midiValues;    // combo boxes: the MIDI value of each item

    bool isSlider() const noexcept { return widget == Widget::stepKnob || widget == Widget::voltageBar || widget == Widget::ccNumberBar; }
    bool isCombo() const noexcept { return widget == Widget::comboBox; }

    /** Display-only widgets show what the controller reports and never write to it. */
    bool isDisplayOnly() const noexcept { return widget == Widget::voltageBar || widget == Widget::keyboard; }

    /** The value kind text of the page's conversions. */
    const char* valueKind() const noexcept;
};

/** The Dunlin's 35 parameters in element order, and lookups into them. */
class DunlinParameterTableV010000
{
public:
    static const std::vector<DunlinParameterV010000>& parameters();

    /** Null for an identifier or element that is no parameter. */
    static const DunlinParameterV010000* forCommand (int command);
    static const DunlinParameterV010000* forElement (int element);

    /** The parameters that have a value-tree key, in key order (34 of them). */
    static const std::vector<const DunlinParameterV010000*>& stored();
};
} // namespace Solvane
