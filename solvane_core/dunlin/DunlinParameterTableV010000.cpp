/*
 * Builds the Dunlin's parameter rows once and offers lookups into them. makeTable() creates the
 * rows in element order, parameters() keeps them, and table() and stored() are built over that
 * same vector. The lookups hand out pointers to rows, so the vector must stay unchanged after it
 * is built. Widget styles are shared objects that the rows point to.
 */
#include "DunlinParameterTableV010000.h"

#include <cstddef>

namespace Solvane
{
namespace
{
    using W = DunlinParameterV010000::Widget;

    // Indexed by row, then by step from 0, like the two arrays below. The three must stay in step,
    // as makeTable() reads the same position in each. The names equal those of the message
    // builders in DunlinDeviceMidiHandlerV010000.
    const char* const stepComponentNames[3][8] = {
        { "seqSteps_CHA_row_CHA_1", "seqSteps_CHA_row_CHA_2", "seqSteps_CHA_row_CHA_3", "seqSteps_CHA_row_CHA_4",
          "seqSteps_CHA_row_CHA_5", "seqSteps_CHA_row_CHA_6", "seqSteps_CHA_row_CHA_7", "seqSteps_CHA_row_CHA_8" },
        { "seqSteps_CHB_row_CHB_1", "seqSteps_CHB_row_CHB_2", "seqSteps_CHB_row_CHB_3", "seqSteps_CHB_row_CHB_4",
          "seqSteps_CHB_row_CHB_5", "seqSteps_CHB_row_CHB_6", "seqSteps_CHB_row_CHB_7", "seqSteps_CHB_row_CHB_8" },
        { "seqSteps_CHC_row_CHC_1", "seqSteps_CHC_row_CHC_2", "seqSteps_CHC_row_CHC_3", "seqSteps_CHC_row_CHC_4",
          "seqSteps_CHC_row_CHC_5", "seqSteps_CHC_row_CHC_6", "seqSteps_CHC_row_CHC_7", "seqSteps_CHC_row_CHC_8" },
    };

    // The component name without its section prefix and without the underscore between group and
    // widget: seqSteps_CHA_row_CHA_1 becomes CHA_rowCHA_1.
    const char* const stepDescriptions[3][8] = {
        { "CHA_rowCHA_1", "CHA_rowCHA_2", "CHA_rowCHA_3", "CHA_rowCHA_4", "CHA_rowCHA_5", "CHA_rowCHA_6", "CHA_rowCHA_7", "CHA_rowCHA_8" },
        { "CHB_rowCHB_1", "CHB_rowCHB_2", "CHB_rowCHB_3", "CHB_rowCHB_4", "CHB_rowCHB_5", "CHB_rowCHB_6", "CHB_rowCHB_7", "CHB_rowCHB_8" },
        { "CHC_rowCHC_1", "CHC_rowCHC_2", "CHC_rowCHC_3", "CHC_rowCHC_4", "CHC_rowCHC_5", "CHC_rowCHC_6", "CHC_rowCHC_7", "CHC_rowCHC_8" },
    };

    // Value-tree keys for the steps. The number comes from the row and step, not from the command:
    // Row B step 3 is dunlin-0013, while its command is 0x22.
    const char* const stepKeys[3][8] = {
        { "dunlin-0001", "dunlin-0002", "dunlin-0003", "dunlin-0004", "dunlin-0005", "dunlin-0006", "dunlin-0007", "dunlin-0008" },
        { "dunlin-0011", "dunlin-0012", "dunlin-0013", "dunlin-0014", "dunlin-0015", "dunlin-0016", "dunlin-0017", "dunlin-0018" },
        { "dunlin-0021", "dunlin-0022", "dunlin-0023", "dunlin-0024", "dunlin-0025", "dunlin-0026", "dunlin-0027", "dunlin-0028" },
    };

    const char* const stepNumbers[8] = { "1", "2", "3", "4", "5", "6", "7", "8" };

    // Returns a reference to a static object, because row() stores its address in the parameter. A
    // style returned by value would leave that pointer dangling. All widgets of one kind share one
    // style object.
    const CompactWidgetStyle& styleOf (W widget)
    {
        // Whole steps, as the controller takes them: a finer knob sends one value many times, and a key would move it
        // by a fraction of one. Its number shows below it.
        static const CompactWidgetStyle stepKnob = CompactWidgetStyle::slider (juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 127.0, 1.0)
                                                       .withTextBox (juce::Slider::TextBoxBelow, false, 40, 16);
        // The range matches the unscaled 0 to 8 V that volts() in the device implementation can
        // produce. As a display, the bar shows reported levels and never sends one.
        static const CompactWidgetStyle voltageBar = CompactWidgetStyle::slider (juce::Slider::LinearBar, 0.0, 8.0, 0.001)
                                                         .withTextBox (juce::Slider::NoTextBox, false, 40, 24)
                                                         .withSuffix (" V")
                                                         .asDisplay();
        // The range starts at 1, so controller number 0 cannot be chosen; the bar stands at 64
        // until another value is set.
        static const CompactWidgetStyle ccNumberBar = CompactWidgetStyle::slider (juce::Slider::LinearBar, 1.0, 127.0, 1.0)
                                                          .withTextBox (juce::Slider::TextBoxAbove, false, 40, 24)
                                                          .withValue (64);
        static const CompactWidgetStyle comboBox = CompactWidgetStyle::comboBox();
        static const CompactWidgetStyle keyboard = CompactWidgetStyle::keyboard();

        // The keyboard case leaves the switch and uses the final return, so the function returns a
        // style on every path.
        switch (widget)
        {
            case W::stepKnob: return stepKnob;
            case W::voltageBar: return voltageBar;
            case W::ccNumberBar: return ccNumberBar;
            case W::comboBox: return comboBox;
            case W::keyboard: break;
        }

        return keyboard;
    }

    // The inner braces fill the CompactParameter base in the order of its members, and the outer
    // ones add the Dunlin's widget kind. Arguments therefore have to keep this order. The choice
    // and MIDI value lists are given for combo boxes only.
    DunlinParameterV010000 row (int element, int command, const char* componentName, const char* description, const char* key,
                                W widget, const char* labelText, bool labelAttached, const char* choices = "",
                                const char* midiValues = "")
    {
        return { { element, command, componentName, description, key, &styleOf (widget), labelText, labelAttached, choices,
                   midiValues },
                 widget };
    }

    std::vector<DunlinParameterV010000> makeTable()
    {
        // In the loop below, r = 1 and step = 2 give element 1 + 8 + 2 = 11 and command 0x20 + 2 =
        // 0x22, the third knob of Row B. The last knob gets element 24, so the single rows
        // continue from 25.
        std::vector<DunlinParameterV010000> table;

        // Three rows of eight step knobs: Row A from 0x10, Row B from 0x20, Row C from 0x30.
        for (int r = 0; r < 3; ++r)
            for (int step = 0; step < 8; ++step)
                table.push_back (row (1 + 8 * r + step, 0x10 * (r + 1) + step, stepComponentNames[r][step],
                                      stepDescriptions[r][step], stepKeys[r][step], W::stepKnob, stepNumbers[step], true));

        // Element order and command order part here: the keyboard is element 25 with command 0x44,
        // ahead of the outputs with 0x41 to 0x43.
        table.push_back (row (25, 0x44, "keyBoard_panel_keybed_kv", "", "", W::keyboard, "Keyboard", false));
        table.push_back (row (26, 0x41, "keyBoard_panel_CHA_out_A_out", "CHA_outA_out", "dunlin-0041", W::voltageBar, "A_out", false));
        table.push_back (row (27, 0x42, "keyBoard_panel_CHB_out_B_out", "CHB_outB_out", "dunlin-0042", W::voltageBar, "B_out", false));
        table.push_back (row (28, 0x43, "keyBoard_panel_CHC_out_C_out", "CHC_outC_out", "dunlin-0043", W::voltageBar, "C_out", false));
        // The two lists run in parallel and need equal lengths: Velocity pairs with 1, Control
        // Change with 2.
        table.push_back (row (29, 0x45, "rowCSettings_rowc_settings_mode_RowCMode", "rowc_settings_modeRowCMode", "dunlin-0045",
                              W::comboBox, "Mode", true, "Velocity, Control Change", "1,2"));
        table.push_back (row (30, 0x46, "rowCSettings_rowc_settings_cc_num_CCNum", "rowc_settings_cc_numCCNum", "dunlin-0046",
                              W::ccNumberBar, "CCNum", false));
        // Channels have the MIDI values 1 to 16, the same as their texts, not the 0 to 15 used in
        // channel messages.
        table.push_back (row (31, 0x47, "midiSettings_midiSettings_ch_A_midi_channel", "midiSettingsch_A_midi_channel", "petrel-0047",
                              W::comboBox, "Row A midi ch", true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
                              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"));
        // Unlike Row A, this row picks among three choices, with Both as value 3.
        table.push_back (row (32, 0x48, "midiSettings_midiSettings_ch_C_midi_channel", "midiSettingsch_C_midi_channel", "petrel-0048",
                              W::comboBox, "Row C midi ch", true, "Ch A, Ch B, Both", "1,2,3"));
        table.push_back (row (33, 0x49, "midiSettings_midiSettings_ch_A_midi_channel_source", "midiSettingsch_A_midi_channel_source",
                              "petrel-0049", W::comboBox, "Midi ch Source", true, "DIP Switch, User", "1,2"));
        // Values start at 1 here too, so Low is 1 rather than 0.
        table.push_back (row (34, 0x50, "otherSettings_otherSettings_TrigLevelMode", "otherSettingsTrigLevelMode", "dunlin-0050",
                              W::comboBox, "Trig Level Mode", true, "Low, High", "1,2"));
        table.push_back (row (35, 0x51, "otherSettings_otherSettings_Scale", "otherSettingsScale", "petrel-0051", W::comboBox,
                              "Scale", true, "1/4, 1/8, 1/16", "1,2,3"));
        return table;
    }
} // namespace

// The rows are built on the first call, and C++ makes that initialisation thread-safe. Their
// addresses then hold for the rest of the run, which table() and stored() need.
const std::vector<DunlinParameterV010000>& DunlinParameterTableV010000::parameters()
{
    static const std::vector<DunlinParameterV010000> parameterRows = makeTable();
    return parameterRows;
}

const CompactParameterTable& DunlinParameterTableV010000::table()
{
    // Calling parameters() here completes the rows before this table, so at exit they are
    // destroyed after it.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());

    return t;
}

const DunlinParameterV010000* DunlinParameterTableV010000::forCommand (int command)
{
    // The downcast is valid only because table() is built over parameters(), where every row is a
    // DunlinParameterV010000. A null result stays null through the cast.
    return static_cast<const DunlinParameterV010000*> (table().forCommand (command));
}

const DunlinParameterV010000* DunlinParameterTableV010000::forElement (int element)
{
    // Rests on the same condition as the cast in forCommand().
    return static_cast<const DunlinParameterV010000*> (table().forElement (element));
}

const std::vector<const DunlinParameterV010000*>& DunlinParameterTableV010000::stored()
{
    // Key order is element order without the keyboard, which has no key.
    static const auto keyed = []
    {
        std::vector<const DunlinParameterV010000*> result;
        // The loop must take each row by reference: the address of a copy would dangle as soon as
        // the iteration ended.
        for (auto& p : parameters())
            if (p.isStored())
                result.push_back (&p);
        return result;
    }();

    return keyed;
}
} // namespace Solvane
