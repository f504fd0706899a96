#include "WrenModelV010000.h"
#include "WrenDeviceMidiHandlerV010000.h"
#include "WrenSyncCodes.h"

namespace Solvane
{
const CompactModel& wrenModelV010000()
{
    using Handler = Knobwerk::WrenDeviceMidiHandlerV010000;

    static const CompactModel model {
        "Wren",
        { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
        Handler::firmwareChunkSize,
        WrenGuiV010000_codes,
        nullptr,
        "Device Settings",
        true,
        false
    };

    return model;
}
} // namespace Solvane
