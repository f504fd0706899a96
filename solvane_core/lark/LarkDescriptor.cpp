#include "LarkDescriptor.h"
#include "LarkDevice.h"
#include "LarkDeviceImpV010100.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& larkDescriptor()
{
    static const ModelIdentity application = makeModelIdentity (SOLVANE_LARK_NAME, SOLVANE_LARK_NAME, SOLVANE_LARK_MIDI_IN_PORT_PREFIX,
                                                                SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_LARK_FILE_EXTENTION,
                                                                ImplementationRenewal::whenVersionDiffers);
    static const ModelDescriptor descriptor { application, makeModelDevice<LarkDevice, LarkDeviceImpV010100> };
    return descriptor;
}
} // namespace Solvane
