/*
 * Holds the Petrel's parameters as data, so that shared code can work from a table. One row per
 * parameter joins a command code, a panel element's name and one of three widget styles, and
 * table() wraps those rows once for its callers. The settings page is given the table directly,
 * while the model asks it which commands are display-only. Rows and styles live as long as the
 * program, which the pointers between them need.
 */
#include "PetrelParameterTableV010000.h"

namespace Solvane
{
namespace
{
    // The rows store the addresses of the styles, so the styles are static as well: a plain local
    // would leave the rows pointing at dead objects once this function returns.
    const std::vector<CompactParameter>& parameters()
    {
        // The steps and the outputs only show what the controller holds and reports: nobody edits them
        // on the page. Steps still go to the controller when a project is loaded; outputs never do.
        static const CompactWidgetStyle stepSlider = CompactWidgetStyle::slider (juce::Slider::LinearVertical, 0.0, 127.0, 0.1)
                                                         .withTextBox (juce::Slider::NoTextBox, false, 60, 24)
                                                         .asLocked();

        // The range matches the 0 to 10 V that monitor levels are scaled to. The slider rounds to
        // its step of 0.001, so a level of 5.0196 V is held as 5.020.
        static const CompactWidgetStyle outputBar = CompactWidgetStyle::slider (juce::Slider::LinearBar, 0.0, 10.0, 0.001)
                                                        .withTextBox (juce::Slider::NoTextBox, false, 60, 24)
                                                        .withSuffix (" V")
                                                        .asDisplay();

        static const CompactWidgetStyle keyboard = CompactWidgetStyle::keyboard();

        // Each row's code and element name match a builder in PetrelDeviceMidiHandlerV010000, so
        // keep the two in step. The keybed row differs from the rest: its number is 0 and its next
        // two names are empty, so the numbering runs on from 16 to 17 across it.
        static const std::vector<CompactParameter> all {
            { 1, 0x10, "seqSteps_steps_row_ST_1", "steps_rowST_1", "petrel-0001", &stepSlider, "1", true },
            { 2, 0x11, "seqSteps_steps_row_ST_2", "steps_rowST_2", "petrel-0002", &stepSlider, "2", true },
            { 3, 0x12, "seqSteps_steps_row_ST_3", "steps_rowST_3", "petrel-0003", &stepSlider, "3", true },
            { 4, 0x13, "seqSteps_steps_row_ST_4", "steps_rowST_4", "petrel-0004", &stepSlider, "4", true },
            { 5, 0x14, "seqSteps_steps_row_ST_5", "steps_rowST_5", "petrel-0005", &stepSlider, "5", true },
            { 6, 0x15, "seqSteps_steps_row_ST_6", "steps_rowST_6", "petrel-0006", &stepSlider, "6", true },
            { 7, 0x16, "seqSteps_steps_row_ST_7", "steps_rowST_7", "petrel-0007", &stepSlider, "7", true },
            { 8, 0x17, "seqSteps_steps_row_ST_8", "steps_rowST_8", "petrel-0008", &stepSlider, "8", true },
            { 9, 0x18, "seqSteps_steps_row_ST_9", "steps_rowST_9", "petrel-0009", &stepSlider, "9", true },
            { 10, 0x19, "seqSteps_steps_row_ST_10", "steps_rowST_10", "petrel-0010", &stepSlider, "10", true },
            { 11, 0x1A, "seqSteps_steps_row_ST_11", "steps_rowST_11", "petrel-0011", &stepSlider, "11", true },
            { 12, 0x1B, "seqSteps_steps_row_ST_12", "steps_rowST_12", "petrel-0012", &stepSlider, "12", true },
            { 13, 0x1C, "seqSteps_steps_row_ST_13", "steps_rowST_13", "petrel-0013", &stepSlider, "13", true },
            { 14, 0x1D, "seqSteps_steps_row_ST_14", "steps_rowST_14", "petrel-0014", &stepSlider, "14", true },
            { 15, 0x1E, "seqSteps_steps_row_ST_15", "steps_rowST_15", "petrel-0015", &stepSlider, "15", true },
            { 16, 0x1F, "seqSteps_steps_row_ST_16", "steps_rowST_16", "petrel-0016", &stepSlider, "16", true },
            { 0, 0x20, "keyBoard_panel_keybed_KBD", "", "", &keyboard, "Keyboard", false },
            { 17, 0x21, "keyBoard_panel_vout_qa_QA_out", "vout_qaQA_out", "petrel-0021", &outputBar, "QA_out", false },
            { 18, 0x22, "keyBoard_panel_vout_uqa_UQA_out", "vout_uqaUQA_out", "petrel-0022", &outputBar, "UQA_out", false },
            { 19, 0x23, "keyBoard_panel_vout_qb_QB_out", "vout_qbQB_out", "petrel-0023", &outputBar, "QB_out", false },
            { 20, 0x24, "keyBoard_panel_vout_uqb_UQB_out", "vout_uqbUQB_out", "petrel-0024", &outputBar, "UQB_out", false },
        };

        return all;
    }
} // namespace

const CompactParameterTable& PetrelParameterTableV010000::table()
{
    // Made once, from rows that are themselves static, so the returned reference stays valid for
    // every caller.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());

    return t;
}
} // namespace Solvane
