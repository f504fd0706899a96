#include "GannetModelV010000.h"
#include "GannetDeviceMidiHandlerV010000.h"
#include "GannetParameterTableV010000.h"
#include "GannetSyncCodes.h"

namespace Solvane
{
const CompactModel& gannetModelV010000()
{
    using Handler = Knobwerk::GannetDeviceMidiHandlerV010000;

    // The Gannet shows what the controller reports without writing it back: the controller
    // holds it already, and each write would cost a round on its MIDI port.
    static const CompactModel model {
        "Gannet",
        { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
        Handler::firmwareChunkSize,
        GannetGuiV010000_codes,
        [] (int command) { return GannetParameterTableV010000::table().isDisplayOnly (command); },
        "Device Settings",
        false,
        true
    };

    return model;
}
} // namespace Solvane
