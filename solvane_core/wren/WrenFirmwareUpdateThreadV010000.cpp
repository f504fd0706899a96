#include "WrenFirmwareUpdateThreadV010000.h"
#include "WrenModelV010000.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
juce::String WrenFirmwareUpdateThreadV010000::FileLocation;
int WrenFirmwareUpdateThreadV010000::s_FWUpdateChipType = 1;

WrenFirmwareUpdateThreadV010000::WrenFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path)
    : CompactWorkerThread ("Firmware Update", false,
                           std::make_unique<CompactFirmwareUpdateJob> (environment, device, wrenModelV010000(), path))
{
}

void WrenFirmwareUpdateThreadV010000::acknowledge (const juce::uint8*, int size)
{
    // Only the 7-byte answer (header, command, result) acknowledges a block; the command alone refuses it, and
    // taking that for an acknowledgement would end a refused upload as a success.
    auto* device = getJob().getDevice();
    if (device == nullptr || size != 7)
        return;

    const auto status = device->getStatus();
    if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        device->setStatus (FIRMWARE_UPDATING);
}
} // namespace Solvane
