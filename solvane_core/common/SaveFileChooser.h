#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    A save chooser for files of one extension. The chooser asks before replacing the name the
    person typed; when the extension is then added, the final name may point at another file,
    so that one is asked about too, and Cancel keeps it.
*/
class SaveFileChooser
{
public:
    /** How the extension joins the name the person typed. */
    enum class Naming
    {
        addWhenNone,      // a name with any extension of its own is kept as typed
        addUnlessPresent, // added unless the name already ends with it
        replaceAny        // whatever extension the name has gives way to it
    };

    /** Asks through the prompts for a file to save; returns a default File when the person cancels,
        either in the chooser or at the question about replacing the file the final name points at. */
    static juce::File choose (const juce::String& title, const juce::File& initial, const juce::String& extension,
                              Naming naming);

    /** The name the chosen file is written under. */
    static juce::File finalName (const juce::File& chosen, const juce::String& extension, Naming naming);

    static const juce::String replaceTitle;
};
} // namespace Solvane
