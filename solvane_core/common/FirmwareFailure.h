#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    What the person reads when a firmware upload ends without success: the cause in their
    words and what to do about it. Every model's upload words its failures here, so an
    interrupted upload says the same thing whichever controller it was.

    Blocks count from 1; block 0 means nothing had been sent yet.
*/
class FirmwareFailure
{
public:
    static juce::String fileMissing (const juce::String& path);
    static juce::String fileUnreadable (const juce::String& path);
    static juce::String fileEmpty (const juce::String& path);
    static juce::String notFirmwareFor (const juce::String& model, const juce::String& path, const juce::String& why);

    static juce::String stoppedAnswering (int block, int total);
    static juce::String refused (int block, int total);
    static juce::String unplugged (int block, int total);
    /** Unplugged while its running application held the first block, which it does not take: no block had
        reached the bootloader. */
    static juce::String unpluggedBeforeBootloader();
    static juce::String cancelled (int block, int total);
    static juce::String neverReachedBootloader();

    /** The message of an upload that failed without saying why. */
    static juce::String unknown();
};
} // namespace Solvane
