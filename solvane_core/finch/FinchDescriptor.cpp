#include "FinchDescriptor.h"
#include "FinchDevice.h"
#include "FinchDeviceImpV010000.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& finchDescriptor()
{
    // No pictures of its own; it names its one slot.
    static const CompactModelParts parts {
        SOLVANE_FINCH_NAME, SOLVANE_FINCH_MIDI_IN_PORT_PREFIX, SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX, SOLVANE_FINCH_FILE_EXTENTION,
        {}, true, makeModelDevice<FinchDevice, FinchDeviceImpV010000>,
        BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x46 })
    };
    return parts.descriptor;
}
} // namespace Solvane
