#include "WrenSequencerComponentMap.h"

namespace Solvane
{
// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const SequenceSettingsMap wrenSeqGuiComponentMapV010000 {
    { WrenSeqGuiV010000::Length, { "seqLengthSlider", "WREN-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { WrenSeqGuiV010000::Swing, { "seqSwingSlider", "WREN-0049", "Swing", 1, 1, 2, -1, 50.0, "", 0 } },
    { WrenSeqGuiV010000::Gate, { "seqGateComboBox", "WREN-0050", "Gate", 0, 0, 3, -1, 0.0, "90%", 0 } },
};
} // namespace Solvane
