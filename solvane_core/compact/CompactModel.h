#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane
{
/**
    What sets one compact controller model apart from the others: the shared message builders,
    reply handling, worker jobs and settings-page plumbing read everything model-specific from here.
*/
struct CompactModel
{
    /** The model's word as its name is written; class names and several texts are made from it. */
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

    /** Values travel in 16 bits: one byte below 128, three bytes (the wide form) from 128 on. */
    bool sixteenBitValues = false;

    /** The last command byte of a single-value reply that goes to the settings page. */
    int lastParameterCommand = 0x67;

    /** A second page of values, transferred after the settings: its messages are the command
        secondPageCommand followed by the identifier and, in the write form, one value byte.
        None when secondPageCodes is null. */
    int secondPageCommand = -1;
    const std::vector<int>* secondPageCodes = nullptr;
    const char* secondPageStatusText = "";

    /** Put before each parameter's key where the device's record of where its values came from names it, for a
        page whose keys another page of the model uses as well. */
    const char* valueKeyPrefix = "";

    /** Loading values leaves a control whose key the tree lacks as it is, instead of resetting it. */
    bool keepsControlsOfMissingKeys = false;

    /** Some controllers need the bootloader-mode request twice: the second goes out this many
        milliseconds after the first. 0: once. */
    int bootloaderRequestRepeatMs = 0;

    /** The upload's progress counts the file's bytes sent rather than its blocks, so that a file
        of less than one block, or of a part block more, still shows a true fraction. */
    bool firmwareProgressInBytes = false;

    /** Whether the bootloader request's status line and monitor descriptions name the model. */
    bool bootloaderTextsNameModel = true;

    juce::String implementationName() const { return juce::String (word) + "DeviceImpV010000"; }
    juce::String bootloaderWindowTitle() const { return juce::String (word) + " Booloader Mode..."; }
    juce::String enterBootloaderStatusText() const { return "Request " + named ("Bootloader Mode to Device"); }
    juce::String enterBootloaderDescription() const
    {
        return bootloaderTextsNameModel ? "Request" + juce::String (word) + "  BootLoader Mode" : "Request BootLoader Mode";
    }
    juce::String bootloaderPollDescription() const { return "Get " + named ("BootLoader Status"); }

private:
    juce::String named (const char* text) const { return bootloaderTextsNameModel ? juce::String (word) + " " + text : juce::String (text); }
};
} // namespace Solvane
