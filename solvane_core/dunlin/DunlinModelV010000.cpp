/*
 * Gathers the Dunlin's header, chunk size, sync order and display-only rule into the one model
 * object that its page, jobs and threads share.
 */
#include "DunlinModelV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"
#include "DunlinParameterTableV010000.h"
#include "DunlinSyncCodes.h"

namespace Solvane
{
const CompactModel& dunlinModelV010000()
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;

    // Call this only after static initialisation: DunlinGuiV010000_codes is a global built in
    // another source file and could still be empty before then. The lambda consults the parameter
    // table when it is called, not when the model is built.
    static const CompactModel model {
        "Dunlin",
        { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
        Handler::firmwareChunkSize,
        DunlinGuiV010000_codes,
        [] (int command) { return DunlinParameterTableV010000::table().isDisplayOnly (command); },
        "Device Status",
        true,
        false
    };

    return model;
}
} // namespace Solvane
