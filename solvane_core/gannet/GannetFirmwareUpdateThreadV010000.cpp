/*
 * Binds the shared firmware update thread to the Gannet's model; the path and title are passed
 * through unchanged, and no step is added.
 */
#include "GannetFirmwareUpdateThreadV010000.h"
#include "GannetModelV010000.h"

namespace Solvane
{
GannetFirmwareUpdateThreadV010000::GannetFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                  const juce::String& path, const juce::String& title)
    : CompactFirmwareUpdateThread (environment, device, gannetModelV010000(), path, title)
{
}
} // namespace Solvane
