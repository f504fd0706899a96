#include "LarkDescriptor.h"
#include "LarkDevice.h"
#include "LarkDeviceImpV010100.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& larkDescriptor()
{
    // No pictures of its own and no named slot.
    static const CompactModelParts parts {
        SOLVANE_LARK_NAME, SOLVANE_LARK_MIDI_IN_PORT_PREFIX, SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, SOLVANE_LARK_FILE_EXTENTION,
        {}, false, makeModelDevice<LarkDevice, LarkDeviceImpV010100>
    };
    return parts.descriptor;
}
} // namespace Solvane
