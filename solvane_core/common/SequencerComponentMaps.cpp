/*
 * Defines one constant table per sequencer model, tying each per-sequence setting to its
 * component's name, id, JSON key and defaults. Rows are filled by position, so their values must
 * stay in the order of the column list below.
 */
#include "SequencerComponentMaps.h"

namespace Solvane
{
// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const std::map<MartenSeqGuiV010400, MartenComponentTableV010400> MartenSeqGuiComponentMapV010400 {
    { MartenSeqGuiV010400::Length, { "seqLengthSlider", "MARTEN-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { MartenSeqGuiV010400::Swing, { "seqSwingSlider", "MARTEN-0049", "Swing", 0, 0, 3, -1, 0.0, "0FF", 0 } },
    { MartenSeqGuiV010400::Gate, { "seqGateComboBox", "MARTEN-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};

// Length alone has non-zero update flags. Swing and Gate keep their defaults as text, with -1 and
// 0.0 in the numeric columns.
const std::map<ErmineSeqGuiV010800, ErmineComponentTableV010800> ErmineSeqGuiComponentMapV010800 {
    { ErmineSeqGuiV010800::Length, { "seqLengthSlider", "ERMINE-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { ErmineSeqGuiV010800::Swing, { "seqSwingSlider", "ERMINE-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 } },
    { ErmineSeqGuiV010800::Gate, { "seqGateComboBox", "ERMINE-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};

// Swing differs from the other two models: it shares Length's widget type, combo mapping and value
// kind, and its default is the number 50.0 rather than text.
const std::map<WrenSeqGuiV010000, WrenComponentTableV010000> wrenSeqGuiComponentMapV010000 {
    { WrenSeqGuiV010000::Length, { "seqLengthSlider", "WREN-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { WrenSeqGuiV010000::Swing, { "seqSwingSlider", "WREN-0049", "Swing", 1, 1, 2, -1, 50.0, "", 0 } },
    { WrenSeqGuiV010000::Gate, { "seqGateComboBox", "WREN-0050", "Gate", 0, 0, 3, -1, 0.0, "90%", 0 } },
};
} // namespace Solvane
