#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/**
    What sets one compact controller model (the Dunlin, the Petrel, the Gannet)
    apart from the others: the shared message builders, reply handling, worker jobs
    and settings-page plumbing read everything model-specific from here.
*/
struct CompactModel
{
    /** The model's word ("Dunlin"); class names and several texts are made from it. */
    const char* word;

    /** Maker's identifier and the two model bytes that open every message body. */
    unsigned char header[5];

    /** Bytes of firmware one firmware message carries. */
    int firmwareChunkSize;

    /** The settings identifiers in the order a sync reads and an update writes them. */
    const std::vector<int>& syncCodes;

    /** Display-only parameters show what the controller reports: an update never writes them. */
    bool (*isDisplayOnly) (int command);

    /** The name of the one settings page. */
    const char* pageName;

    /** Whether values that arrive from the controller go back to it once shown. */
    bool echoesControllerValues;

    /** Whether a tree of default values is named "default". */
    bool namesDefaultTree;

    juce::String implementationName() const { return juce::String (word) + "DeviceImpV010000"; }
    juce::String bootloaderWindowTitle() const { return juce::String (word) + " Booloader Mode..."; }
    juce::String enterBootloaderStatusText() const { return "Request " + juce::String (word) + " Bootloader Mode to Device"; }
    juce::String enterBootloaderDescription() const { return "Request" + juce::String (word) + "  BootLoader Mode"; }
    juce::String bootloaderPollDescription() const { return "Get " + juce::String (word) + " BootLoader Status"; }
};
} // namespace Solvane
