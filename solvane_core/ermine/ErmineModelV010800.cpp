/*
 * Describes the Ermine to two sets of shared code, the sequencer through a SequencerModel and the
 * worker jobs through a CompactModel. Each is built on its first call, and both take the same
 * settings command list, which keeps their order alike.
 */
#include "ErmineModelV010800.h"
#include "ErmineMessages.h"
#include "common/CodeRun.h"

namespace Solvane
{
// Filled during static initialisation and passed on when the sequencer model is first requested,
// so that first request must come after this list is ready.
const std::vector<int> ErmineSeqGuiV010800_codes = CodeRun::expand ({ 0x6B, 0x6C, 0x6D });

// componentName, guiId, jsonKey, widgetType, comboMapping, valueKind, defaultInt, defaultDouble, defaultString, updateFlags

const SequenceSettingsMap ErmineSeqGuiComponentMapV010800 {
    { ErmineSeqGuiV010800::Length, { "seqLengthSlider", "ERMINE-0048", "Length", 1, 1, 2, -1, 0.0, "", 3 } },
    { ErmineSeqGuiV010800::Swing, { "seqSwingSlider", "ERMINE-0049", "Swing", 0, 0, 3, -1, 0.0, "OFF", 0 } },
    { ErmineSeqGuiV010800::Gate, { "seqGateComboBox", "ERMINE-0050", "Gate", 0, 0, 3, -1, 0.0, "80%", 0 } },
};

const SequencerModel& ermineSequencerModelV010800()
{
    // The lambda allows the fields to be set by name while the finished model stays const.
    static const SequencerModel model = []
    {
        SequencerModel m {
            "ERMINE",
            Ermine::messages(),
            ErmineSeqGuiV010800_codes,
            [] (int code) { return findSequenceSetting (ErmineSeqGuiComponentMapV010800, code); },
            ".ermine",
            getErmineGuiV010800_codes(),
            8
        };
        m.knobBanks = 2;
        // Row 0 is global and rows 1 to 8 are the sequences, hence nine.
        m.channelPresetRows = 9;
        m.syncReadsSequences = false;
        m.resendAfterTicks = 16; // on the seventeenth 20 ms tick without its answer
        // The resend wait counts these periods, so changing this changes it too: seventeen ticks
        // of 20 ms are 340 ms.
        m.syncPeriodMs = 20;
        m.fetchesSequences = true;
        m.randomGateLength = 0.99f;
        m.logsEachReply = false;
        m.productReplyExactSize = false;
        m.addedNoteTakesStepRatchet = false;
        m.droppedAnswerMovesOn = true;
        m.settingAnswerResumesUpload = false;
        return m;
    }();

    return model;
}

const CompactModel& ermineWorkerModelV010800()
{
    static const CompactModel model { "Ermine", { 0x00, 0x6A, 0x3C, 0x00, 0x01 }, 512, getErmineGuiV010800_codes(), nullptr,
                                      "Device Settings", false, true };
    return model;
}
} // namespace Solvane
