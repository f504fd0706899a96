#include "CompactModelParts.h"

namespace Solvane
{
CompactModelParts::CompactModelParts (const juce::String& name, const juce::String& inPrefix, const juce::String& outPrefix,
                                      const juce::String& extension, const ModelPictures& pictures, bool workingProjectSlot,
                                      ModelDescriptor::DeviceFactory makeDevice)
    : application (withPictures (makeModelIdentity (name, name, inPrefix, outPrefix, {}, extension, ImplementationRenewal::whenVersionDiffers),
                                 pictures, workingProjectSlot)),
      descriptor { application, makeDevice }
{
}
} // namespace Solvane
