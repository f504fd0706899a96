#include "ErmineSequencerComponentMap.h"

namespace Solvane
{
// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const SequenceSettingsMap ErmineSeqGuiComponentMapV010800 {
    { ErmineSeqGuiV010800::Length, { "seqLengthSlider", "ERMINE-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { ErmineSeqGuiV010800::Swing, { "seqSwingSlider", "ERMINE-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 } },
    { ErmineSeqGuiV010800::Gate, { "seqGateComboBox", "ERMINE-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};
} // namespace Solvane
