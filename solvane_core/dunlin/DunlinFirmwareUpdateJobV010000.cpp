/*
 * Sets up the shared firmware upload job with the Dunlin's model, which supplies the message
 * header and chunk size.
 */
#include "DunlinFirmwareUpdateJobV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinFirmwareUpdateJobV010000::DunlinFirmwareUpdateJobV010000 (AppEnvironment* environment, Device* device,
                                                                const juce::String& path)
    : CompactFirmwareUpdateJob (environment, device, dunlinModelV010000(), path)
{
}
} // namespace Solvane
