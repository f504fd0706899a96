#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    A save chooser for files of one extension. The chooser itself never asks about replacing a
    file: the extension may still change the name typed, so the one question comes once the final
    name is settled, about the file that will be written (through a link, the file it leads to),
    and Cancel keeps it. A folder under that name is said to be one, and nothing is written. A
    name the writer refuses (UserFileWriter::check: a read-only file, a link to nothing ...) is
    handed back unasked: the caller writes through UserFileWriter, whose refusal, with its reason,
    is then the first thing the person hears.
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
        either in the chooser or at the question about replacing the file the final name points at.
        The chooser always proposes a name (selected in its name box): where initial names a folder,
        the proposed name is that folder's child proposedName (or "untitled") with the extension. */
    static juce::File choose (const juce::String& title, const juce::File& initial, const juce::String& extension,
                              Naming naming, const juce::String& proposedName = {});

    /** The file a save chooser opens on: initial itself, or where it is a folder, the proposed name in it. */
    static juce::File proposal (const juce::File& initial, const juce::String& extension, const juce::String& proposedName = {});

    /** The checks and the one question choose() makes of a settled name, for a name proposed rather than
        chosen: a folder under it is said to be one, and a file there is replaced only once the person agrees.
        Returns the file, or a default File when nothing may be written there. */
    static juce::File confirm (const juce::File& file);

    /** The chooser window itself (FileChooserWindow in save mode): it opens with its name box holding the keys and
        the proposed name selected, so that what the person types replaces the name (not a search in the file list)
        and Return saves under it; Escape closes it. Returns a default File for Cancel. */
    static juce::File browse (const juce::String& title, const juce::File& initial, const juce::String& patterns);

    /** The box a save chooser's browser types its name into. */
    static juce::TextEditor* nameBoxOf (juce::FileBrowserComponent&);

    /** Where a chooser opens: the folder when it exists (else the home folder), with the name of
        the thing saved and the extension when there is a name, else no name at all. */
    static juce::File startIn (const juce::File& folder, const juce::String& name = {}, const juce::String& extension = {});

    /** The folder, or the home folder when it does not exist. */
    static juce::File existingFolder (const juce::File& folder);

    /** The name the chosen file is written under. */
    static juce::File finalName (const juce::File& chosen, const juce::String& extension, Naming naming);

    static const juce::String replaceTitle;
    static const juce::String folderTitle;
};
} // namespace Solvane
