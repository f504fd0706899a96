/*
 * Builds the single model description that the Petrel's page and threads share, from the MIDI
 * handler's header and chunk size, the sync codes and the parameter table.
 */
#include "PetrelModelV010000.h"
#include "PetrelDeviceMidiHandlerV010000.h"
#include "PetrelParameterTableV010000.h"
#include "PetrelSyncCodes.h"

namespace Solvane
{
const CompactModel& petrelModelV010000()
{
    using Handler = Knobwerk::PetrelDeviceMidiHandlerV010000;

    // Built on the first call and kept for the program's life. The lambda looks the table up each
    // time it is called, not while the model is built.
    static const CompactModel model {
        "Petrel",
        { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
        Handler::firmwareChunkSize,
        PetrelGuiV010000_codes,
        [] (int command) { return PetrelParameterTableV010000::table().isDisplayOnly (command); },
        "Device Status",
        true,
        true
    };

    return model;
}
} // namespace Solvane
