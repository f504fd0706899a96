/*
 * Builds the sentences shown when a firmware upload fails. Messages about a running upload join
 * where it stopped to what the controller now holds, both chosen by whether the block number is
 * above 0, while the file messages share one layout that names the path.
 * FirmwareUploadEnding::worded later finds some of these phrases by their exact text and replaces
 * them, so a change of wording here must be made there too.
 */
#include "FirmwareFailure.h"

namespace Solvane
{
namespace
{
    juce::String where (int block, int total)
    {
        if (block <= 0)
            return "before the first block";
        // A total below the block is raised to it: block 5 of 0 reads "at block 5 of 5".
        return "at block " + juce::String (block) + " of " + juce::String (juce::jmax (block, total));
    }

    // Once a block went out the controller holds part of a firmware: it must be told apart from one untouched.
    juce::String consequence (int block, const juce::String& todo)
    {
        if (block <= 0)
            return "Nothing was written to the controller; " + todo;
        return "Its firmware is incomplete: " + todo;
    }

    // The text in what carries no end punctuation, since the colon and the path follow it.
    juce::String file (const juce::String& what, const juce::String& path, const juce::String& todo)
    {
        return what + ":\n" + path + "\nNothing was sent to the controller. " + todo;
    }
} // namespace

juce::String FirmwareFailure::fileMissing (const juce::String& path)
{
    return file ("The firmware file was not found", path, "Pick the file again.");
}

juce::String FirmwareFailure::fileUnreadable (const juce::String& path)
{
    return file ("The firmware file cannot be read", path, "Check that it can be opened, then pick it again.");
}

juce::String FirmwareFailure::fileEmpty (const juce::String& path)
{
    return file ("The firmware file is empty", path, "Trying again will not help: pick a complete firmware file.");
}

juce::String FirmwareFailure::notFirmwareFor (const juce::String& model, const juce::String& path, const juce::String& why)
{
    return file ("This is not a firmware file for the " + model + " (" + why + ")", path, "Pick a firmware file for this model.");
}

juce::String FirmwareFailure::stoppedAnswering (int block, int total)
{
    return "The controller stopped answering " + where (block, total) + ". "
         + consequence (block, "unplug it, plug it in again and repeat the upgrade.");
}

juce::String FirmwareFailure::refused (int block, int total)
{
    // A refusal names a block even when none was counted: refused (0, 0) reads "block 1 of 1",
    // while consequence still gets the 0 and says that nothing was written.
    return "The controller refused block " + juce::String (juce::jmax (1, block)) + " of "
         + juce::String (juce::jmax (juce::jmax (1, block), total)) + ". "
         + consequence (block, "repeat the upgrade with a firmware file made for this controller.");
}

juce::String FirmwareFailure::unplugged (int block, int total)
{
    return "The controller was unplugged " + where (block, total) + ". "
         + consequence (block, "plug it in again and repeat the upgrade.");
}

juce::String FirmwareFailure::unpluggedBeforeBootloader()
{
    return "The controller was unplugged before any firmware block reached its bootloader. "
           "Its firmware was not changed: plug it in again and repeat the upgrade.";
}

juce::String FirmwareFailure::cancelled (int block, int total)
{
    // Block 0 has its own text, so where and consequence below get a block of at least 1.
    if (block <= 0)
        return "The upgrade was cancelled before any firmware was sent. The controller keeps the firmware it has.";

    return "The upgrade was cancelled " + where (block, total) + ". "
         + consequence (block, "repeat the upgrade before using the controller.");
}

juce::String FirmwareFailure::neverReachedBootloader()
{
    return "The controller did not restart into its bootloader, so no firmware was sent. "
           "Unplug it, plug it in again and repeat the upgrade.";
}

juce::String FirmwareFailure::unknown()
{
    // Must not be empty: FirmwareUploadEnding puts it in place of an empty reason.
    return "Device upgrade failed, please try again.";
}
} // namespace Solvane
