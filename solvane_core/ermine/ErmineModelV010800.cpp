#include "ErmineModelV010800.h"
#include "ErmineMessages.h"
#include "ErmineSequencerComponentMap.h"
#include "ErmineSyncCodes.h"

namespace Solvane
{
const SequencerModel& ermineSequencerModelV010800()
{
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
        m.channelPresetRows = 9;
        m.syncReadsSequences = false;
        m.reportsAnswers = true;
        m.resendAfterTicks = 16; // on the seventeenth 20 ms tick without its answer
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
