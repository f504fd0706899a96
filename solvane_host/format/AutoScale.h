#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Solvane::Host
{
/** Whether a plug-in's editor is scaled with the desktop; `useDefault` is stored as no entry. */
enum class AutoScale
{
    scaled = 0,
    unscaled = 1,
    useDefault = 2
};

/** The settings key that holds one "identifier:digit" entry per line. */
inline constexpr const char* autoScaleSettingsKey = "autoScalePlugins";

/** Reads the entry of the identifier from the settings text; `useDefault` without one. An entry
    belongs to an identifier when the text before its last colon is that identifier. */
AutoScale readAutoScaleEntry (const juce::String& settingsText, const juce::String& identifier);

/** The settings text with the identifier's entry replaced, added or (for `useDefault`) removed. */
juce::String writeAutoScaleEntry (const juce::String& settingsText, const juce::String& identifier, AutoScale value);

/** The same through the application's user settings. */
AutoScale getAutoScaleValueForPlugin (const juce::String& identifier);
void setAutoScaleValueForPlugin (const juce::String& identifier, AutoScale value);

/** No plug-in is scaled automatically, whatever the setting holds. */
bool shouldAutoScalePlugin (const juce::PluginDescription& description);
} // namespace Solvane::Host
