#include "LarkModelV010000.h"
#include "LarkDeviceMidiHandlerV010000.h"
#include "LarkModelTables.h"

namespace Solvane
{
const SequencerModel& larkSequencerModelV010000()
{
    // The item id is the percentage, as for the shared list.
    static const std::vector<SequencerModel::GateChoice> gates { { "10%", 10, 10 }, { "25%", 25, 25 }, { "50%", 50, 50 },
                                                                 { "75%", 75, 75 }, { "90%", 90, 90 } };
    // Captions and controls from x 16 to 900, the gesture help only on a bar with room right of them;
    // the Sync box is unused (Device > Sync reads every sequence).
    static const SequencerModel::TabBarLayout tabBar { "SEQ Length\n", "SEQ swing(%)", "SEQ Gate Length", 16.0f,
                                                       { 16, 16, 96, 30 },   { 112, 4, 110, 64 }, { 236, 16, 124, 30 },
                                                       { 360, 4, 110, 64 },  { 492, 10, 108, 40 }, { 608, 24, 110, 24 },
                                                       { 730, 24, 80, 24 },  { 820, 24, 80, 24 },  { 0, 0, 0, 0 },
                                                       true };
    static const SequencerModel model = []
    {
        SequencerModel m {
            "Lark",
            LarkDeviceMidiHandlerV010000::messages(),
            larkSeqGuiV010000_codes,
            [] (int code) { return findSequenceSetting (larkSeqGuiComponentMapV010000, code); },
            ".Lark",
            larkGui_codes,
            0 // no programmable knobs
        };
        m.freeHeaderByte = 3; // the controller's parser looks at bytes 0-2 and 4 only
        m.addedNoteTakesStepRatchet = false;
        m.settingAnswerResumesUpload = true;
        m.bareCommandAcknowledges = true; // a written value may be acknowledged with the command alone
        m.unknownGateLength = 0.9f; // the Lark's default gate
        m.stepsHaveRatchet = false;
        m.maxNotesPerSequence = 64;
        m.gridRowHeight = 12;
        m.gridBarWidth = 40;
        // The controller reports an added note by its pitch alone; it plays it at velocity 100.
        m.addedNoteVelocity = 100.0f / 127.0f;
        m.sequencerPageName = "Seq";
        m.storesAfterLoad = true;
        m.erasesBeforeSteps = true; // all eight headers first, then each sequence erased and written
        m.projectClearsAbsentSequences = true;
        m.hasRestoreCommands = false;
        m.gateChoices = &gates;
        m.defaultGateIndex = 4; // 90 %, the grid's default note length
        m.sequenceFileSuffix = ".seq"; // "*.Lark.seq"
        m.swingIsSlider = true; // a knob of 50 to 75 %
        m.tabBarAppliesChanges = true;
        m.tabBarLayout = &tabBar;
        return m;
    }();

    return model;
}

const CompactModel& larkWorkerModelV010000()
{
    static const CompactModel model { "Lark", { 0x00, 0x6A, 0x3C, 0x7F, 0x42 }, 56, larkGui_codes, nullptr,
                                      "Device Settings", false, true };
    return model;
}
} // namespace Solvane
