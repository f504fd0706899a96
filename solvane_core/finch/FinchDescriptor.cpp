#include "FinchDescriptor.h"
#include "FinchDevice.h"
#include "FinchDeviceImpV010000.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& finchDescriptor()
{
    // No pictures of its own; it names its one slot.
    static const ModelIdentity application = withPictures (
        makeModelIdentity (SOLVANE_FINCH_NAME, SOLVANE_FINCH_NAME, SOLVANE_FINCH_MIDI_IN_PORT_PREFIX, SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX, {},
                           SOLVANE_FINCH_FILE_EXTENTION, ImplementationRenewal::whenVersionDiffers),
        {}, true);
    static const ModelDescriptor descriptor { application, makeModelDevice<FinchDevice, FinchDeviceImpV010000> };
    return descriptor;
}
} // namespace Solvane
