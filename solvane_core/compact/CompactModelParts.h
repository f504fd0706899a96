#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
/**
    A compact model in one piece: its identity and the descriptor that points at it. The compact
    models are all recognised by port name alone, renew their implementation when the reported
    version differs and have no bootloader mode of their own (their status check tells when the
    controller runs its bootloader, and what that takes); each keeps one of these, built on first use.
*/
struct CompactModelParts
{
    CompactModelParts (const juce::String& name, const juce::String& inPrefix, const juce::String& outPrefix,
                       const juce::String& extension, const ModelPictures& pictures, bool workingProjectSlot,
                       ModelDescriptor::DeviceFactory makeDevice, BootloaderTraffic bootloaderTraffic);

    const ModelIdentity application;
    const ModelDescriptor descriptor;

    JUCE_DECLARE_NON_COPYABLE (CompactModelParts)
};
} // namespace Solvane
