#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/** The model's name as a person reads it in a message ("the Marten", "the Plover"), from the name a device
    goes by, which is often its port name ("MARTEN", "Harlun Plover", "BELUGABoot"). */
struct ModelName
{
    static juce::String of (const juce::String& deviceName);

    /** Whether the name is that of a model's bootloader mode ("MARTEN_BOOTLOADER", "BELUGABoot"). */
    static bool isBootloaderMode (const juce::String& deviceName);

    /** The controller as a message names it at the start of a sentence: 'The Plover on port "Harlun Plover"',
        or 'The Plover' while its port is not known. */
    static juce::String describeController (const juce::String& deviceName, const juce::String& portName);
};
} // namespace Solvane
