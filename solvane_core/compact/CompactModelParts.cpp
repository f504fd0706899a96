/*
 * Builds a compact model's identity from the inside out, names first, then pictures, then
 * bootloader traffic, and makes its descriptor from the result.
 */
#include "CompactModelParts.h"

namespace Solvane
{
// Members are built in declaration order, so application must stay declared ahead of descriptor,
// which uses it.
CompactModelParts::CompactModelParts (const juce::String& name, const juce::String& inPrefix, const juce::String& outPrefix,
                                      const juce::String& extension, const ModelPictures& pictures, bool workingProjectSlot,
                                      ModelDescriptor::DeviceFactory makeDevice, BootloaderTraffic bootloaderTraffic)
    : application (withBootloaderTraffic (
          withPictures (makeModelIdentity (name, name, inPrefix, outPrefix, {}, extension, ImplementationRenewal::whenVersionDiffers),
                        pictures, workingProjectSlot),
          std::move (bootloaderTraffic))),
      descriptor { application, makeDevice }
{
}
} // namespace Solvane
