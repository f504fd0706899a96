/*
 * Builds a model's identity in steps: a base row first, then optional additions, each taking an
 * identity by value and returning the changed copy, so calls can be nested and the identity passed
 * in stays as it was.
 */
#include "ModelIdentity.h"

namespace Solvane
{
ModelIdentity makeModelIdentity (const juce::String& name, const juce::String& family, const juce::String& inPrefix,
                                 const juce::String& outPrefix, const juce::String& pid, const juce::String& extension,
                                 ImplementationRenewal renewal, int responseWaitMs, int firstResponseWaitMs,
                                 const juce::StringArray& firmwareExtensions)
{
    // The values go in by position, so their order must follow the struct's fields. The PID
    // appears twice, for the in and the out port; fields after renewal keep their defaults.
    return { name, family, inPrefix, outPrefix, pid, pid, extension, firmwareExtensions,
             responseWaitMs, firstResponseWaitMs, renewal };
}

ModelIdentity withPictures (ModelIdentity identity, const ModelPictures& pictures, bool workingProjectSlot)
{
    identity.pictures = pictures;
    identity.workingProjectSlot = workingProjectSlot;
    return identity;
}

ModelIdentity withBootloaderTraffic (ModelIdentity identity, BootloaderTraffic traffic)
{
    identity.bootloaderTraffic = std::move (traffic);
    return identity;
}
} // namespace Solvane
