#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    The one way a person's file is written: every save and export goes through here.

    The bytes reach the file the chosen name resolves to (through any links, so a link keeps
    pointing at the saved work), go first into a temporary file beside that file and are renamed
    over it only once they are all on the disk, so a failed write leaves the old file as it was.
    The temporary's name is short and of one length, so every name the file system takes can be
    saved under. A replaced file keeps its permissions, its owner and its group.

    A file that a new file could not stand in for whole, one with more than one name (hard links)
    or whose owner or group the writer may not give, is written in place: its old bytes are copied
    beside it first and put back if the new ones cannot all be written, so every name keeps the
    saved work and the file stays whose it was.

    A name that cannot lead to a file (a folder, a link to nothing or in a circle, a read-only
    file, a folder that cannot be written to) is refused before anything is touched. Permissions
    are judged for the effective user, as the write itself is.

    A failed Result's message is a clause for the caller's sentence, which names the chosen file:
    the clause calls it "it" and quotes only what the sentence cannot know, where a link leads
    ("it is a link to "gone.dunlin", which does not exist", "its folder cannot be written to"),
    so a long path shows once. No capital, no full stop.
*/
class UserFileWriter
{
public:
    /** The file a save under the chosen name writes to: the chosen file, or the end of its links. */
    static juce::Result resolve (const juce::File& chosen, juce::File& target);

    /** Whether a write under the chosen name would find a place, for a job that writes only later
        and for the question before a file is replaced. */
    static juce::Result check (const juce::File& chosen);

    static juce::Result write (const juce::File& chosen, const void* data, size_t size);
    static juce::Result write (const juce::File& chosen, const juce::MemoryBlock& data);

    /** UTF-8 without a byte-order mark; lineEndings as juce::OutputStream::writeText takes them. */
    static juce::Result writeText (const juce::File& chosen, const juce::String& text, const char* lineEndings = nullptr);

    /** Links followed before a name counts as leading in a circle (the system's own limit). */
    static constexpr int maxLinks = 40;

    /** The length of every temporary file's name: a dot, random letters and digits, ".tmp". */
    static constexpr int temporaryNameLength = 17;

    /** How a temporary is renamed over the file: renameat(2), a folder held open and a name in it on
        each side. A test puts a file-system boundary where no second file system exists by refusing
        with EXDEV, as the system refuses a rename across file systems; nullptr restores renameat. */
    using Rename = int (*) (int fromFolder, const char* fromName, int toFolder, const char* toName);
    static void setRename (Rename rename);
};
} // namespace Solvane
