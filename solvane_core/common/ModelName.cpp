/*
 * Turns raw device or port names into wording for messages and recognises bootloader names, both
 * from one suffix table.
 */
#include "ModelName.h"

#include <cstring>

namespace Solvane
{
namespace
{
    const char* const bootloaderSuffixes[] = { "_BOOTLOADER", "Boot" };
}

// The match is case-sensitive, and something must stand before the suffix: "BELUGABoot" counts,
// "Boot" alone does not.
bool ModelName::isBootloaderMode (const juce::String& deviceName)
{
    const auto name = deviceName.trim();
    for (const char* suffix : bootloaderSuffixes)
        if (name.endsWith (suffix) && name.length() > (int) std::strlen (suffix))
            return true;
    return false;
}

juce::String ModelName::of (const juce::String& deviceName)
{
    // Trimmed first, so stray spaces cannot hide the prefix or suffix. "Harlun Plover" becomes
    // "Plover", and "MARTEN_BOOTLOADER" becomes "MARTEN", then "Marten" below.
    auto name = deviceName.trim();

    // The maker's name and a bootloader mode's suffix are no part of the model's name.
    if (name.startsWithIgnoreCase ("Harlun "))
        name = name.substring (7).trim();
    for (const char* suffix : bootloaderSuffixes)
        if (name.endsWith (suffix) && name.length() > (int) std::strlen (suffix))
            name = name.dropLastCharacters ((int) std::strlen (suffix));

    // An empty name still reads well in a sentence: "The controller".
    if (name.isEmpty())
        return "controller";

    return name.substring (0, 1).toUpperCase() + name.substring (1).toLowerCase();
}

juce::String ModelName::describeController (const juce::String& deviceName, const juce::String& portName)
{
    auto text = "The " + of (deviceName);
    if (portName.isNotEmpty())
        text << " on port \"" << portName << "\"";
    return text;
}
} // namespace Solvane
