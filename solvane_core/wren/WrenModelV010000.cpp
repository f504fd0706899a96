/*
 * Describes the device twice as plain data, once for the compact worker jobs and once for the
 * shared sequencer page. Each description is built on the first call and returned by reference to
 * a constant static, so later calls give the same object and a caller may keep the reference.
 */
#include "WrenModelV010000.h"
#include "WrenConstants.h"
#include "WrenDeviceMidiHandlerV010000.h"
#include "WrenSequencerComponentMap.h"
#include "WrenSyncCodes.h"

namespace Solvane
{
const CompactModel& wrenModelV010000()
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    static const CompactModel model = []
    {
        CompactModel m {
            "Wren",
            { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
            Handler::firmwareChunkSize,
            WrenGuiV010000_codes,
            nullptr,
            "Device Settings",
            true,
            false
        };
        m.bootloaderRequestRepeatMs = 10;
        m.firmwareProgressInBytes = true;
        m.bootloaderTextsNameModel = false;
        return m;
    }();

    return model;
}

const SequencerModel& wrenSequencerModelV010000()
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    // Static because the model stores only a pointer to this list, which must live as long as the
    // model does. That also lets the lambda below use it without a capture.
    static const std::vector<SequencerModel::GateChoice> gates { { "10%", 1, 10 }, { "25%", 2, 25 }, { "50%", 3, 50 },
                                                                 { "75%", 4, 75 }, { "90%", 5, 90 } };

    static const SequencerModel model = []
    {
        // Filled by position, so these values must stay in the order in which SequencerModel
        // declares its members; the settings after it are set by name.
        SequencerModel m {
            "Wren",
            Handler::messages(),
            wrenSeqGuiV010000_codes,
            [] (int code) { return findSequenceSetting (wrenSeqGuiComponentMapV010000, code); },
            SOLVANE_WREN_FILE_EXTENTION.toRawUTF8(),
            WrenGuiV010000_codes,
            0 // the settings list carries the knob slots itself
        };
        m.oneActionPerTick = true;
        m.writesSequencesWhole = true;
        m.emptyStepRatchet = 1;
        m.gateChoices = &gates;
        m.defaultGateIndex = 4;
        m.swingIsSlider = true;
        m.tabBarAppliesChanges = true;
        m.unknownGateLength = 0.9f;
        return m;
    }();

    return model;
}
} // namespace Solvane
