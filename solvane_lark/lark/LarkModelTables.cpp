#include "LarkModelTables.h"

namespace Solvane
{
// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags
const SequenceSettingsMap larkSeqGuiComponentMapV010000 {
    { LarkSeqGuiV010000::Length, { "seqLengthSlider", "Lark-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    // The Swing is a knob of 50 to 75 %: a reported value goes to it as a number.
    { LarkSeqGuiV010000::Swing, { "seqSwingSlider", "Lark-0049", "Swing", 1, 1, 2, -1, 50.0, "", 0 } },
    { LarkSeqGuiV010000::Gate, { "seqGateComboBox", "Lark-0050", "Gate", 0, 0, 3, -1, 0.0, "90%", 0 } },
};

const std::vector<int> larkSeqGuiV010000_codes { 0x6B, 0x6C, 0x6D };

const std::vector<int> larkGuiv110_codes {
    0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0D, 0x0B, 0x0C, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19,
    0x29, 0x2A, 0x28, 0x20, 0x23, 0x22, 0x24, 0x25, 0x2B, 0x27, 0x21, 0x26, 0x2D, 0x2C, 0x47, 0x46,
    0x4A, 0x4C, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x67, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57
};

const std::vector<int> larkGui_codes { 42 };
} // namespace Solvane
