/*
 * Runs the shared firmware upload with the Petrel's model, which supplies the message header and
 * the 56-byte chunk size.
 */
#include "PetrelFirmwareUpdateThreadV010000.h"
#include "PetrelModelV010000.h"

namespace Solvane
{
PetrelFirmwareUpdateThreadV010000::PetrelFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                  const juce::String& path, const juce::String& title)
    : CompactFirmwareUpdateThread (environment, device, petrelModelV010000(), path, title)
{
}
} // namespace Solvane
