/*
 * Stores a scaling choice per plug-in as lines of text under a single settings key. Reading and
 * writing work on plain strings, and the last functions join them to the user settings. Both split
 * the text into lines and take the first line that belongs to the identifier.
 */
#include "AutoScale.h"
#include "app/HostApplication.h"

namespace Solvane::Host
{
namespace
{
// Drops blank lines but leaves the others untrimmed, so spaces count when identifiers and digits
// are compared.
juce::StringArray entryLines (const juce::String& settingsText)
{
    juce::StringArray lines;

    for (auto& line : juce::StringArray::fromLines (settingsText))
        if (line.trim().isNotEmpty())
            lines.add (line);

    return lines;
}

// "Gain" must not take the entry of "Gain PlugIn", nor an identifier that holds a colon lose
// its tail: the digit follows the last colon, the identifier is everything before it.
bool isEntryOf (const juce::String& line, const juce::String& identifier)
{
    return line.containsChar (':') && line.upToLastOccurrenceOf (":", false, false) == identifier;
}

// Returns the first match, or -1 without one.
int findEntry (const juce::StringArray& lines, const juce::String& identifier)
{
    for (int i = 0; i < lines.size(); ++i)
        if (isEntryOf (lines[i], identifier))
            return i;

    return -1;
}
} // namespace

AutoScale readAutoScaleEntry (const juce::String& settingsText, const juce::String& identifier)
{
    // An empty identifier would otherwise match a line that begins with its only colon, such as
    // ":1".
    if (identifier.isEmpty())
        return AutoScale::useDefault;

    const auto lines = entryLines (settingsText);
    const auto index = findEntry (lines, identifier);

    if (index < 0)
        return AutoScale::useDefault;

    // For "a:b:1" this is "1", and the identifier is "a:b". Text other than exactly "0" or "1"
    // reads as the default.
    const auto digit = lines[index].fromLastOccurrenceOf (":", false, false);

    if (digit == "0")
        return AutoScale::scaled;

    if (digit == "1")
        return AutoScale::unscaled;

    return AutoScale::useDefault;
}

juce::String writeAutoScaleEntry (const juce::String& settingsText, const juce::String& identifier, AutoScale value)
{
    auto lines = entryLines (settingsText);
    const auto index = findEntry (lines, identifier);

    if (value == AutoScale::useDefault)
    {
        // Every entry of the identifier goes, so that none behind the first comes to light.
        for (int i = lines.size(); --i >= 0;)
            if (isEntryOf (lines[i], identifier))
                lines.remove (i);
    }
    else
    {
        const auto entry = identifier + ":" + (value == AutoScale::scaled ? "0" : "1");

        // Replacing in place keeps the order of the lines. Only the first match is changed, which
        // is also the one that is read.
        if (index >= 0)
            lines.set (index, entry);
        else
            lines.add (entry);
    }

    return lines.joinIntoString ("\n");
}

AutoScale getAutoScaleValueForPlugin (const juce::String& identifier)
{
    // Without user settings a read gives the default, and a write below does nothing.
    if (auto* settings = HostApplication::getUserSettings())
        return readAutoScaleEntry (settings->getValue (autoScaleSettingsKey), identifier);

    return AutoScale::useDefault;
}

void setAutoScaleValueForPlugin (const juce::String& identifier, AutoScale value)
{
    if (auto* settings = HostApplication::getUserSettings())
        settings->setValue (autoScaleSettingsKey, writeAutoScaleEntry (settings->getValue (autoScaleSettingsKey), identifier, value));
}

bool shouldAutoScalePlugin (const juce::PluginDescription&)
{
    return false;
}
} // namespace Solvane::Host
