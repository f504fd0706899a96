/*
 * Hands the Finch's model to the shared firmware upload thread and passes the environment, device,
 * path and title on unchanged.
 */
#include "FinchFirmwareUpdateThreadV010000.h"
#include "FinchModelV010000.h"

namespace Solvane
{
FinchFirmwareUpdateThreadV010000::FinchFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                    const juce::String& path, const juce::String& title)
    : CompactFirmwareUpdateThread (environment, device, finchModelV010000(), path, title)
{
}
} // namespace Solvane
