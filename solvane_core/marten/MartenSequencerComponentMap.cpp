#include "MartenSequencerComponentMap.h"

namespace Solvane
{
// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const SequenceSettingsMap MartenSeqGuiComponentMapV010400 {
    { MartenSeqGuiV010400::Length, { "seqLengthSlider", "MARTEN-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { MartenSeqGuiV010400::Swing, { "seqSwingSlider", "MARTEN-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 } },
    { MartenSeqGuiV010400::Gate, { "seqGateComboBox", "MARTEN-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};
} // namespace Solvane
