#include "WrenDescriptor.h"
#include "WrenDevice.h"
#include "WrenDeviceImpV010000.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see them half made.
const ModelIdentity& wrenIdentity()
{
    static const ModelIdentity identity = withPictures (
        makeModelIdentity (SOLVANE_WREN_NAME, SOLVANE_WREN_NAME, SOLVANE_WREN_MIDI_IN_PORT_PREFIX, SOLVANE_WREN_MIDI_OUT_PORT_PREFIX,
                           SOLVANE_WREN_PID, SOLVANE_WREN_FILE_EXTENTION, ImplementationRenewal::whenVersionDiffers, 5000, 5000,
                           { SOLVANE_WREN_FWFILES_EXTENTION }),
        {}, true);
    return identity;
}

const ModelDescriptor& wrenDescriptor()
{
    static const ModelDescriptor descriptor { wrenIdentity(), makeModelDevice<WrenDevice, WrenDeviceImpV010000> };
    return descriptor;
}
} // namespace Solvane
