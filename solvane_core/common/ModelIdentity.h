#pragma once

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
};

/** The registered models and bootloader modes, in device-table order. */
enum class ModelId
{
    lark,
    dunlin,
    petrel,
    gannet,
    finch,
    marten,
    martenBootloader,
    ermine,
    ermineBootloader,
    plover,
    ploverBootloader,
    siskin,
    siskinBootloader,
    heron,
    heronBootloader,
    beluga,
    belugaBootloader
};

constexpr int numRegisteredModels = 17;

const ModelIdentity& getModelIdentity (ModelId model);
} // namespace Solvane
