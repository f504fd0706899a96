/*
 * Sets up the shared firmware upload thread with the Dunlin's model, so the upload logic itself
 * stays in the compact models' base class.
 */
#include "DunlinFirmwareUpdateThreadV010000.h"
#include "DunlinModelV010000.h"

namespace Solvane
{
DunlinFirmwareUpdateThreadV010000::DunlinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                      const juce::String& path, const juce::String& title)
    : CompactFirmwareUpdateThread (environment, device, dunlinModelV010000(), path, title)
{
}
} // namespace Solvane
