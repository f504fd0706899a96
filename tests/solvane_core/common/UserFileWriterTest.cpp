#include "TestHelpers.h"
#include "common/UserFileWriter.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Solvane::UserFileWriter;

namespace
{
int modeOf (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

juce::String octal (int mode)
{
    char text[16];
    std::snprintf (text, sizeof (text), "%o", mode);
    return text;
}

juce::String linkText (const juce::File& link)
{
    char buffer[4096];
    const auto n = ::readlink (link.getFullPathName().toRawUTF8(), buffer, sizeof (buffer));
    return n > 0 ? juce::String (juce::CharPointer_UTF8 (buffer), (size_t) n) : juce::String();
}

void makeLink (const juce::File& link, const juce::String& target)
{
    ASSERT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
}

void makeFile (const juce::File& file, const juce::String& text, int mode)
{
    ASSERT_TRUE (file.replaceWithText (text));
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode), 0);
}

/** Everything in the folder and below it, links by what they hold, files by text and mode. */
juce::StringArray describe (const juce::File& folder)
{
    juce::StringArray lines;
    juce::Array<juce::File> all;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        all.add (entry.getFile());
    all.sort();
    for (const auto& f : all)
    {
        const auto name = f.getRelativePathFrom (folder);
        if (f.isSymbolicLink())
            lines.add (name + " -> " + linkText (f));
        else if (f.isDirectory())
            lines.add (name + "/");
        else
            lines.add (name + " " + octal (modeOf (f)) + " " + f.loadFileAsString());
    }
    return lines;
}

bool canStillWriteInto (const juce::File& folder)
{
    const auto probe = folder.getChildFile ("probe");
    const bool written = probe.create().wasOk();
    probe.deleteFile();
    return written;
}
} // namespace

TEST (UserFileWriterTest, TheBytesReachWhatTheNameLeadsToWithItsPermissionsAndNothingElseChanges)
{
    // Each row builds its folder, writes "new" under the chosen name and compares the whole folder
    // after: what a link pointed at is what changed, links stay links, no temporary is left.
    struct Row
    {
        const char* what;
        std::function<void (const juce::File&)> setUp;
        const char* chosen;
        juce::StringArray after;
    };

    const auto newMode = [] (const juce::File& folder)
    {
        // What the person's umask gives any new file.
        const auto probe = folder.getChildFile ("probe");
        probe.create();
        const auto mode = modeOf (probe);
        probe.deleteFile();
        return octal (mode);
    };

    const std::vector<Row> rows {
        { "a new file", [] (auto&) {}, "new.dunlin", { "new.dunlin %new new" } },
        { "a private file", [] (auto& f) { makeFile (f.getChildFile ("victim.dunlin"), "old", 0600); },
          "victim.dunlin", { "victim.dunlin 600 new" } },
        { "a shared executable", [] (auto& f) { makeFile (f.getChildFile ("tool.bin"), "old", 0750); },
          "tool.bin", { "tool.bin 750 new" } },
        { "a link beside its target", [] (auto& f) {
              makeFile (f.getChildFile ("work.dunlin"), "old", 0640);
              makeLink (f.getChildFile ("link.dunlin"), "work.dunlin"); },
          "link.dunlin", { "link.dunlin -> work.dunlin", "work.dunlin 640 new" } },
        { "a link into another folder", [] (auto& f) {
              f.getChildFile ("sub").createDirectory();
              makeFile (f.getChildFile ("sub/work.dunlin"), "old", 0600);
              makeLink (f.getChildFile ("link.dunlin"), "sub/work.dunlin"); },
          "link.dunlin", { "link.dunlin -> sub/work.dunlin", "sub/", "sub/work.dunlin 600 new" } },
        { "a chain of links", [] (auto& f) {
              makeFile (f.getChildFile ("work.dunlin"), "old", 0600);
              makeLink (f.getChildFile ("middle.dunlin"), f.getChildFile ("work.dunlin").getFullPathName());
              makeLink (f.getChildFile ("first.dunlin"), "middle.dunlin"); },
          "first.dunlin", { "first.dunlin -> middle.dunlin", "middle.dunlin -> %folder/work.dunlin", "work.dunlin 600 new" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        row.setUp (folder.get());
        const auto result = UserFileWriter::write (folder / row.chosen, juce::MemoryBlock ("new", 3));
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();

        juce::StringArray expected;
        for (auto line : row.after)
            expected.add (line.replace ("%new", newMode (folder.get())).replace ("%folder", folder.get().getFullPathName()));
        EXPECT_EQ (describe (folder.get()).joinIntoString ("\n"), expected.joinIntoString ("\n"));
    }
}

TEST (UserFileWriterTest, ANameThatLeadsToNoFileIsRefusedClearlyAndLosesNothing)
{
    struct Row
    {
        const char* what;
        std::function<void (const juce::File&)> setUp;
        juce::String chosen;
        const char* reason;
    };

    const auto longName = juce::String::repeatedString ("p", 240) + ".dunlin";
    const std::vector<Row> rows {
        { "a dangling link", [] (auto& f) { makeLink (f.getChildFile ("link.dunlin"), "gone.dunlin"); },
          "link.dunlin", "is a link to" },
        { "links in a circle", [] (auto& f) {
              makeLink (f.getChildFile ("a.dunlin"), "b.dunlin");
              makeLink (f.getChildFile ("b.dunlin"), "a.dunlin"); },
          "a.dunlin", "leads round in a circle" },
        { "a folder", [] (auto& f) { f.getChildFile ("victim2.Lark").createDirectory(); makeFile (f.getChildFile ("victim2.Lark/inside"), "kept", 0644); },
          "victim2.Lark", "is a folder, not a file" },
        { "a link to a folder", [] (auto& f) {
              f.getChildFile ("dir").createDirectory();
              makeLink (f.getChildFile ("link.dunlin"), "dir"); },
          "link.dunlin", "is a folder, not a file" },
        { "a folder that is not there", [] (auto&) {}, "missing/new.dunlin", "does not exist" },
        // No temporary fits beside so long a name: the same failure as a folder that refuses new files.
        { "no room for a temporary", [longName] (auto& f) {
              // (replaceWithText would itself need a temporary beside it)
              ASSERT_TRUE (f.getChildFile (longName).create().wasOk());
              ASSERT_TRUE (f.getChildFile (longName).appendText ("old")); },
          longName, "no file can be made in the folder" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        row.setUp (folder.get());
        const auto before = describe (folder.get());
        const auto result = UserFileWriter::write (folder / row.chosen, juce::MemoryBlock ("new", 3));
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (row.reason)) << result.getErrorMessage();
        EXPECT_EQ (describe (folder.get()), before);
        // A check before a long job knows the name, not yet whether a temporary fits.
        if (row.chosen != longName)
            EXPECT_TRUE (UserFileWriter::check (folder / row.chosen).failed());
    }
}

TEST (UserFileWriterTest, AFolderThatCannotBeWrittenToKeepsItsFileAndSaysSo)
{
    TempFolder folder;
    const auto locked = folder / "locked";
    locked.createDirectory();
    makeFile (locked.getChildFile ("victim.dunlin"), "old", 0644);
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0555), 0);

    if (canStillWriteInto (locked))
    {
        ::chmod (locked.getFullPathName().toRawUTF8(), 0755);
        GTEST_SKIP() << "this user writes into any folder (the long-name row covers the same failure)";
    }

    for (const auto* name : { "victim.dunlin", "new.dunlin" })
    {
        SCOPED_TRACE (name);
        const auto result = UserFileWriter::write (locked.getChildFile (name), juce::MemoryBlock ("new", 3));
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains ("cannot be written to")) << result.getErrorMessage();
        EXPECT_TRUE (UserFileWriter::check (locked.getChildFile (name)).failed());
    }
    ::chmod (locked.getFullPathName().toRawUTF8(), 0755);
    EXPECT_EQ (describe (locked), juce::StringArray ({ "victim.dunlin 644 old" }));
}

TEST (UserFileWriterTest, TextIsWrittenAsUtf8WithTheLineEndingsAskedFor)
{
    TempFolder folder;
    ASSERT_TRUE (UserFileWriter::writeText (folder / "a.json", juce::String (juce::CharPointer_UTF8 ("{\n\"n\": \"\xc3\xa9\"\n}")), "\r\n").wasOk());
    juce::MemoryBlock data;
    (folder / "a.json").loadFileAsData (data);
    EXPECT_EQ (data.toString(), juce::String (juce::CharPointer_UTF8 ("{\r\n\"n\": \"\xc3\xa9\"\r\n}")));
    EXPECT_EQ (data.getSize(), 15u);

    // An empty file is a file, not a missing one.
    ASSERT_TRUE (UserFileWriter::write (folder / "empty", nullptr, 0).wasOk());
    EXPECT_TRUE ((folder / "empty").existsAsFile());
    EXPECT_EQ ((folder / "empty").getSize(), 0);
}
