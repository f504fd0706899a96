#include "WrenDevice.h"
#include "WrenConstants.h"
#include "WrenDeviceImpV010000.h"

namespace Solvane
{
const ModelIdentity& wrenIdentity()
{
    static const ModelIdentity identity = withPictures (
        makeModelIdentity (SOLVANE_WREN_NAME, SOLVANE_WREN_NAME, SOLVANE_WREN_MIDI_IN_PORT_PREFIX, SOLVANE_WREN_MIDI_OUT_PORT_PREFIX,
                           SOLVANE_WREN_PID, SOLVANE_WREN_FILE_EXTENTION, ImplementationRenewal::whenVersionDiffers, 5000, 5000,
                           { SOLVANE_WREN_FWFILES_EXTENTION }),
        {}, true);
    return identity;
}

WrenDevice::WrenDevice (WrenDeviceImp* implementationToOwn)
    : ModelDevice (wrenIdentity(), implementationToOwn)
{
}

WrenDevice::~WrenDevice() = default;

std::unique_ptr<WrenDeviceImp> WrenDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<WrenDeviceImpV010000> (environment);
}
} // namespace Solvane
