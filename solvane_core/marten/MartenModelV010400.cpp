/*
 * Holds the Marten's sync lists and per-sequence rows and wraps them in two model objects, one for
 * the sequencer code and one for the compact worker jobs. Both are built on first use, but the
 * lists they take are filled at start-up, so neither function may be called from another file's
 * static initialiser.
 */
#include "MartenModelV010400.h"
#include "MartenMessages.h"
#include "common/CodeRun.h"

namespace Solvane
{
// Names the commands of the 41 settings rows marked as shown; 0x2C and 0x67 are left out because
// their rows are hidden.
const std::vector<int> MartenGuiV010400_codes = CodeRun::expand ({
    0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19, 0x29, 0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24,
    0x2B, 0x27, 0x21, 0x26, 0x47, 0x46, 0x4C, 0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 });

const std::vector<int> MartenSeqGuiV010400_codes = CodeRun::expand ({ 0x6B, 0x6C, 0x6D });

// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const SequenceSettingsMap MartenSeqGuiComponentMapV010400 {
    { MartenSeqGuiV010400::Length, { "seqLengthSlider", "MARTEN-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { MartenSeqGuiV010400::Swing, { "seqSwingSlider", "MARTEN-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 } },
    { MartenSeqGuiV010400::Gate, { "seqGateComboBox", "MARTEN-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};

const SequencerModel& martenSequencerModelV010400()
{
    // The lambda lets the resend delay be set before the model becomes const.
    static const SequencerModel model = []
    {
        SequencerModel m {
            "MARTEN",
            MARTEN::messages(),
            MartenSeqGuiV010400_codes,
            [] (int code) { return findSequenceSetting (MartenSeqGuiComponentMapV010400, code); },
            ".marten",
            MartenGuiV010400_codes,
            8
        };
        m.resendAfterTicks = 4; // a request goes out again on the fifth 100 ms tick without its answer
        return m;
    }();

    return model;
}

const CompactModel& martenWorkerModelV010400()
{
    // The prefix here is the sequencer header without its last two bytes, 0x40 and 0x7F.
    static const CompactModel model { "Marten", { 0x00, 0x6A, 0x3C, 0x00, 0x01 }, 512, MartenGuiV010400_codes, nullptr,
                                      "Device Settings", false, true };
    return model;
}
} // namespace Solvane
