#include "LarkModelV010100.h"
#include "LarkDescriptor.h"
#include "LarkDeviceMidiHandlerV010000.h"
#include "LarkModelTables.h"

namespace Solvane
{
const SequencerModel& larkSequencerModelV010100()
{
    static const std::vector<SequencerModel::GateChoice> gates { { "10%", 1, 10 }, { "25%", 2, 25 }, { "50%", 3, 50 },
                                                                 { "75%", 4, 75 }, { "90%", 5, 90 } };
    static const SequencerModel model = []
    {
        SequencerModel m {
            "Lark",
            LarkDeviceMidiHandlerV010000::messages(),
            larkSeqGuiV010000_codes,
            [] (int code) { return findSequenceSetting (larkSeqGuiComponentMapV010000, code); },
            ".Lark",
            larkGuiv110_codes,
            0 // no programmable knobs
        };
        m.freeHeaderByte = 3;             // the controller's parser looks at bytes 0-2 and 4 only
        m.addedNoteTakesStepRatchet = true;
        m.settingAnswerResumesUpload = true; // its bootloader acknowledges a block with a single value
        m.bareCommandAcknowledges = true; // a written value may be acknowledged with the command alone
        m.unknownGateLength = 0.9f;       // the Lark's default gate
        m.settingsPageName = "Settings";
        m.sequencerPageName = "Sequences";
        m.swingIsSlider = true;           // a knob of 50 to 75 %
        m.tabBarAppliesChanges = true;
        m.gateChoices = &gates;
        m.defaultGateIndex = 4;           // 90 %, the Lark's default gate
        return m;
    }();

    return model;
}

const CompactModel& larkWorkerModelV010100()
{
    static const CompactModel model = []
    {
        CompactModel m { "Lark", { 0x00, 0x6A, 0x3C, 0x7F, 0x42 }, 56, larkGuiv110_codes, nullptr, "Settings", false, true };
        // A project leaves out the settings its editor never read: loaded, their controls keep what they show.
        m.keepsControlsOfMissingKeys = true;
        return m;
    }();
    return model;
}
} // namespace Solvane
