#include "LarkDescriptor.h"
#include "LarkDevice.h"
#include "LarkDeviceImpV010100.h"
#include "LarkDeviceBinaryData.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& larkDescriptor()
{
    // Its logo and keybed picture; no named slot. It reports four resources, of which the hub
    // shows the logo and the device picture.
    namespace Pictures = LarkDeviceBinaryData;
    static const CompactModelParts parts {
        SOLVANE_LARK_NAME, SOLVANE_LARK_MIDI_IN_PORT_PREFIX, SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, SOLVANE_LARK_FILE_EXTENTION,
        { 4, Pictures::lark_logo_1_png, Pictures::lark_logo_1_pngSize, Pictures::lark_keys_1_png, Pictures::lark_keys_1_pngSize },
        false, makeModelDevice<LarkDevice, LarkDeviceImpV010100>,
        BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x42 })
    };
    return parts.descriptor;
}
} // namespace Solvane
