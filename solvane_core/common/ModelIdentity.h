#pragma once

#include "BootloaderTraffic.h"

#include <juce_core/juce_core.h>

namespace Solvane
{
/** When a model's device swaps its implementation for a fresh one on a firmware report. */
enum class ImplementationRenewal
{
    whenVersionDiffers, // keep it when its own version is the reported one
    always,             // every report starts anew
    never
};

/** A model's embedded pictures: its logo for the device list and its picture for the editor panel. */
struct ModelPictures
{
    int count = 0; // what getResourceNum answers; callers ask for a picture only when it is not 0
    const char* logo = nullptr;
    int logoSize = 0;
    const char* image = nullptr;
    int imageSize = 0;
};

/** What a device answers about itself; the device table's models differ only in these. */
struct ModelIdentity
{
    juce::String name;
    juce::String familyName;
    juce::String midiInPortPrefix;
    juce::String midiOutPortPrefix;
    juce::String midiInPID; // empty: recognised by port name alone
    juce::String midiOutPID;
    juce::String fileExtension;
    juce::StringArray firmwareExtensions;
    int responseWaitMs;
    int firstResponseWaitMs;
    ImplementationRenewal renewal;
    ModelPictures pictures {};
    bool workingProjectSlot = false; // names its one slot "Working Project"
    BootloaderTraffic bootloaderTraffic {}; // what its bootloader takes once a status check finds it there
    // For an upgrade it leaves its port and comes back as its bootloader-mode device (same port or a new one): the
    // hub takes that as the restart it asked for, not an unplug, and the upload goes on there.
    bool restartsIntoBootloaderDevice = false;
};

/** An identity with what most rows share: one PID for both ports, no pictures, no named slot. */
ModelIdentity makeModelIdentity (const juce::String& name, const juce::String& family, const juce::String& inPrefix,
                                 const juce::String& outPrefix, const juce::String& pid, const juce::String& extension,
                                 ImplementationRenewal renewal, int responseWaitMs = 5000, int firstResponseWaitMs = 5000,
                                 const juce::StringArray& firmwareExtensions = { ".bin" });

/** The same identity with the model's own pictures, and the "Working Project" slot where the model names one. */
ModelIdentity withPictures (ModelIdentity identity, const ModelPictures& pictures, bool workingProjectSlot);

/** The same identity of a model whose status check can find its controller in its bootloader, with what
    that bootloader takes. */
ModelIdentity withBootloaderTraffic (ModelIdentity identity, BootloaderTraffic traffic);
} // namespace Solvane
