/*
 * Saves files through UserFileWriter in temporary folders and compares what the folder holds
 * before and after. The helpers at the top build files, symbolic links and hard links, and
 * describe turns a folder into sorted lines, so a leftover temporary, a replaced link or a changed
 * mode shows up as a text difference. Most tests are tables whose rows set up a folder, write
 * under a chosen name and check the result. Some put a process-wide condition in force for a
 * scope, such as another user, a file size limit or a replaced rename, and that scope must end
 * before the next row relies on normal behaviour.
 */
#include "FileSizeLimit.h"
#include "OtherFileSystemFolder.h"
#include "TestHelpers.h"
#include "UnprivilegedFiles.h"
#include "common/UserFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Solvane::UserFileWriter;

namespace
{
// Follows symbolic links, so a link would report its target's mode. The mask keeps the set-id and
// sticky bits along with the permissions, and -1 stands for a file that could not be examined.
int modeOf (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

// Gives the mode without a leading zero, as the expected lines spell it: 0640 becomes "640".
juce::String octal (int mode)
{
    char text[16];
    std::snprintf (text, sizeof (text), "%o", mode);
    return text;
}

// Returns the text stored in the link, not the place it leads to, so a relative link rewritten as
// an absolute one would be noticed. A failed read gives an empty string.
juce::String linkText (const juce::File& link)
{
    char buffer[4096];
    const auto n = ::readlink (link.getFullPathName().toRawUTF8(), buffer, sizeof (buffer));
    return n > 0 ? juce::String (juce::CharPointer_UTF8 (buffer), (size_t) n) : juce::String();
}

// The target is stored as given and need not exist, which is what lets the tests make dangling and
// circular links. A failed ASSERT here leaves only this helper, not the calling test.
void makeLink (const juce::File& link, const juce::String& target)
{
    ASSERT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
}

void makeFile (const juce::File& file, const juce::String& text, int mode)
{
    ASSERT_TRUE (file.replaceWithText (text));
    // Set explicitly after the file exists, so the umask of whoever runs the tests has no say in
    // the mode a row starts from.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode), 0);
}

/** Everything in the folder and below it, links by what they hold, files by text and mode. */
juce::StringArray describe (const juce::File& folder)
{
    juce::StringArray lines;
    juce::Array<juce::File> all;
    // Hidden entries are not filtered out, so a temporary whose name starts with a dot would
    // appear in the description too.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        all.add (entry.getFile());
    // A directory is listed in no promised order; without sorting, two descriptions of the same
    // folder could differ.
    all.sort();
    for (const auto& f : all)
    {
        const auto name = f.getRelativePathFrom (folder);
        // Asked before isDirectory, which follows links: a link to a folder would otherwise be
        // described as a folder and its own text would be lost.
        if (f.isSymbolicLink())
            lines.add (name + " -> " + linkText (f));
        else if (f.isDirectory())
            lines.add (name + "/");
        else
            lines.add (name + " " + octal (modeOf (f)) + " " + f.loadFileAsString());
    }
    return lines;
}

// Unlike modeOf, a failure is recorded as a test failure here, and the caller then gets a zeroed
// struct rather than an indeterminate one.
struct stat statOf (const juce::File& file)
{
    struct stat info {};
    EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0) << file.getFullPathName();
    return info;
}

void makeHardLink (const juce::File& existing, const juce::File& name)
{
    ASSERT_EQ (::link (existing.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8()), 0);
}

/** A name of exactly this many bytes in UTF-8, of the letter given, ending ".dunlin". */
juce::String nameOfBytes (int bytes, const char* letter)
{
    // The suffix takes 7 bytes, so 255 leaves 248: that is 248 times "p" or 124 letters of two
    // bytes. A size that does not divide evenly would come out short, which the check on the
    // finished name reports.
    const auto unit = (int) std::strlen (letter);
    const auto name = juce::String::repeatedString (juce::CharPointer_UTF8 (letter), (bytes - 7) / unit) + ".dunlin";
    EXPECT_EQ ((int) name.getNumBytesAsUTF8(), bytes);
    return name;
}

} // namespace

TEST (UserFileWriterTest, TheBytesReachWhatTheNameLeadsToWithItsPermissionsAndNothingElseChanges)
{
    // Each row builds its folder, writes "new" under the chosen name and compares the whole folder
    // after: what a link pointed at is what changed, links stay links, no temporary is left.
    struct Row
    {
        const char* what;
        // Runs on a fresh, empty folder for each row, so rows cannot affect one another.
        std::function<void (const juce::File&)> setUp;
        juce::String chosen;
        // The whole folder as describe should report it. %new stands for the mode of a newly made
        // file and %folder for the temporary folder's path, both known only when the row runs.
        juce::StringArray after;
    };

    // The longest names the file system takes (255 bytes), in letters of one byte and of two.
    const auto longest = nameOfBytes (255, "p");
    const auto longestAccented = nameOfBytes (255, "\xc3\xa9");

    // Learns the mode by making a file, because the umask call can only read the mask by changing
    // it. The probe is deleted again before the folder is described, or it would appear as an
    // extra entry.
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
              // This link is absolute and the one after it relative, so the chain covers both ways
              // of resolving a link's text.
              makeLink (f.getChildFile ("middle.dunlin"), f.getChildFile ("work.dunlin").getFullPathName());
              makeLink (f.getChildFile ("first.dunlin"), "middle.dunlin"); },
          "first.dunlin", { "first.dunlin -> middle.dunlin", "middle.dunlin -> %folder/work.dunlin", "work.dunlin 600 new" } },
        { "the longest name, new", [] (auto&) {}, longest, { longest + " %new new" } },
        { "the longest name, replaced", [longest] (auto& f) {
              // (replaceWithText would itself need a temporary beside it)
              ASSERT_TRUE (f.getChildFile (longest).create().wasOk());
              ASSERT_TRUE (f.getChildFile (longest).appendText ("old"));
              ASSERT_EQ (::chmod (f.getChildFile (longest).getFullPathName().toRawUTF8(), 0600), 0); },
          longest, { longest + " 600 new" } },
        { "the longest name in letters of two bytes", [] (auto&) {}, longestAccented, { longestAccented + " %new new" } },
        // Both names are the same file: both hold what was saved.
        { "a file with a second name", [] (auto& f) {
              // Replacing work.dunlin by renaming a new file over it would leave copy.dunlin with
              // "old", so the expected lines hold only if the shared file itself receives the
              // bytes.
              makeFile (f.getChildFile ("work.dunlin"), "old", 0640);
              makeHardLink (f.getChildFile ("work.dunlin"), f.getChildFile ("copy.dunlin")); },
          "work.dunlin", { "copy.dunlin 640 new", "work.dunlin 640 new" } },
        { "a link to a file with a second name", [] (auto& f) {
              f.getChildFile ("sub").createDirectory();
              makeFile (f.getChildFile ("sub/work.dunlin"), "old", 0600);
              makeHardLink (f.getChildFile ("sub/work.dunlin"), f.getChildFile ("backup.dunlin"));
              makeLink (f.getChildFile ("link.dunlin"), "sub/work.dunlin"); },
          "link.dunlin", { "backup.dunlin 600 new", "link.dunlin -> sub/work.dunlin", "sub/", "sub/work.dunlin 600 new" } },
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
        // Puts the rows' lines in the order describe gives, so a row may list its entries in any
        // order.
        expected.sort (false);
        EXPECT_EQ (describe (folder.get()).joinIntoString ("\n"), expected.joinIntoString ("\n"));
        // check must agree with write: a name that was just saved to successfully is also accepted
        // when only asked about.
        EXPECT_TRUE (UserFileWriter::check (folder / row.chosen).wasOk());
    }
}

namespace
{
/** A rename as the system makes it across file systems, wherever its two folders differ: each folder
    its own file system, on any machine. */
int renameWithinOneFolderOnly (int fromFolder, const char* fromName, int toFolder, const char* toName)
{
    struct stat from {}, to {};
    if (::fstat (fromFolder, &from) != 0 || ::fstat (toFolder, &to) != 0)
        return -1;
    // Compares device and inode rather than descriptors, so one folder opened twice still counts
    // as the same folder and its renames go through.
    if (from.st_dev != to.st_dev || from.st_ino != to.st_ino)
    {
        // EXDEV is the error the system itself sets for a rename across file systems, so the
        // writer meets the same failure it would meet there.
        errno = EXDEV;
        return -1;
    }
    return ::renameat (fromFolder, fromName, toFolder, toName);
}

// The replaced rename is shared by the whole process. Resetting it in the destructor means that an
// ASSERT leaving the test early cannot pass it on to later tests.
struct FileSystemBoundaries
{
    FileSystemBoundaries() { UserFileWriter::setRename (renameWithinOneFolderOnly); }
    ~FileSystemBoundaries() { UserFileWriter::setRename (nullptr); }
};
} // namespace

TEST (UserFileWriterTest, ALinkToAFileOnAnotherFileSystemIsSavedThroughAndLeavesNoTemporaryOnEither)
{
    // A temporary beside the link would have to be renamed across file systems, which no system does.
    struct Row
    {
        const char* what;
        bool everyFolderItsOwn;
    };
    for (const auto& row : { Row { "a second file system (/dev/shm), where there is one", false },
                             Row { "every folder its own file system, wherever the tests run", true } })
    {
        SCOPED_TRACE (row.what);
        OtherFileSystemFolder other;
        TempFolder otherFolder;
        // Empty unless the row asks for it, so the /dev/shm row runs with the ordinary rename.
        std::optional<FileSystemBoundaries> boundaries;
        if (row.everyFolderItsOwn)
            boundaries.emplace();
        // OtherFileSystemFolder gives an empty File where there is no second file system; that row
        // is then passed over, while the simulated one still runs.
        const auto elsewhere = row.everyFolderItsOwn ? otherFolder.get() : other.get();
        if (elsewhere == juce::File())
            continue;

        TempFolder folder;
        const auto work = elsewhere.getChildFile ("work.dunlin");
        makeFile (work, "old", 0600);
        makeLink (folder / "link.dunlin", work.getFullPathName());

        // Saving twice shows that the first save left the link and its target fit to be saved
        // through again, with the mode still 600.
        for (const auto* saved : { "first", "second" })
        {
            const auto result = UserFileWriter::write (folder / "link.dunlin", juce::MemoryBlock (saved, std::strlen (saved)));
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (describe (folder.get()), juce::StringArray ({ "link.dunlin -> " + work.getFullPathName() }));
            EXPECT_EQ (describe (elsewhere), juce::StringArray ({ juce::String ("work.dunlin 600 ") + saved }));
        }
    }
}

TEST (UserFileWriterTest, ANameThatLeadsToNoFileIsRefusedClearlyAndLosesNothing)
{
    struct Row
    {
        const char* what;
        std::function<void (const juce::File&)> setUp;
        juce::String chosen;
        // Only a part of the message, matched with contains, since the rest of the wording may
        // name paths or add detail.
        const char* reason;
    };

    // One byte more than the 255 that the previous table saves successfully, so the two tests
    // together pin the limit from both sides.
    const auto tooLong = nameOfBytes (256, "p");
    const std::vector<Row> rows {
        { "a dangling link", [] (auto& f) { makeLink (f.getChildFile ("link.dunlin"), "gone.dunlin"); },
          "link.dunlin", "it is a link to \"gone.dunlin\", which does not exist" },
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
        { "a name longer than the file system takes", [] (auto&) {}, tooLong, "file name too long" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        row.setUp (folder.get());
        // Taken after setUp, so the comparison covers the links and files the row made, including
        // the file inside the folder that was chosen by mistake.
        const auto before = describe (folder.get());
        const auto result = UserFileWriter::write (folder / row.chosen, juce::MemoryBlock ("new", 3));
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (row.reason)) << result.getErrorMessage();
        EXPECT_EQ (describe (folder.get()), before);
        // check must refuse the name as well, so a caller that asks first gets the same verdict as
        // one that goes straight to writing.
        EXPECT_TRUE (UserFileWriter::check (folder / row.chosen).failed());
    }
}

TEST (UserFileWriterTest, WhatThePersonMayNotChangeIsRefusedBeforeAnythingChanges)
{
    // As a person without privileges: root passes every permission bit, and the tests run as root.
    struct Row
    {
        const char* what;
        std::function<void (const juce::File&)> setUp; // made by the person
        const char* chosen;
        const char* reason;
    };
    const std::vector<Row> rows {
        { "their own read-only file", [] (auto& f) { makeFile (f.getChildFile ("kept.dunlin"), "old", 0444); },
          "kept.dunlin", "it is read-only" },
        { "a link to it", [] (auto& f) {
              f.getChildFile ("sub").createDirectory();
              makeFile (f.getChildFile ("sub/kept.dunlin"), "old", 0400);
              // The link stores a relative target, but the expected message names the full path,
              // so the reader can tell which file is read-only.
              makeLink (f.getChildFile ("link.dunlin"), "sub/kept.dunlin"); },
          "link.dunlin", "it is a link to \"%folder/sub/kept.dunlin\", which is read-only" },
        { "a file in a folder that takes no new files", [] (auto& f) {
              f.getChildFile ("locked").createDirectory();
              // The file itself is writable by its owner; the refusal has to come from the folder,
              // which is locked only after the file has been put in it.
              makeFile (f.getChildFile ("locked/work.dunlin"), "old", 0644);
              ASSERT_EQ (::chmod (f.getChildFile ("locked").getFullPathName().toRawUTF8(), 0555), 0); },
          "locked/work.dunlin", "its folder cannot be written to" },
        { "a new name there", [] (auto& f) {
              f.getChildFile ("locked").createDirectory();
              ASSERT_EQ (::chmod (f.getChildFile ("locked").getFullPathName().toRawUTF8(), 0555), 0); },
          "locked/new.dunlin", "its folder cannot be written to" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        // Must come before the switch to the person, who could not otherwise create the row's
        // files in a folder made by root.
        UnprivilegedFiles::openToEveryone (folder.get());
        juce::StringArray before;
        {
            // setUp runs inside this scope so that the files belong to the person; made by root,
            // they would test ownership instead of the read-only bits.
            const UnprivilegedFiles person;
            row.setUp (folder.get());
            before = describe (folder.get());

            const auto result = UserFileWriter::write (folder / row.chosen, juce::MemoryBlock ("new", 3));
            ASSERT_TRUE (result.failed());
            // The whole message is compared here, not just a part, with %folder filled in first
            // because the path changes with each run.
            EXPECT_EQ (result.getErrorMessage(), juce::String (row.reason).replace ("%folder", folder.get().getFullPathName()));
            EXPECT_TRUE (UserFileWriter::check (folder / row.chosen).failed());
        }
        EXPECT_EQ (describe (folder.get()), before);
    }
}

TEST (UserFileWriterTest, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (! UnprivilegedFiles::runAsRoot())
        GTEST_SKIP() << "only root makes files of other users";

    struct Row
    {
        const char* what;
        bool asPerson;       // saved by the person, else by root
        uid_t owner;
        gid_t group;
        // Also the expected number of entries in the folder afterwards, since no other file is
        // made there.
        int links;           // names the file has
    };
    const auto person = UnprivilegedFiles::user();
    const auto personsGroup = UnprivilegedFiles::group();
    const std::vector<Row> rows {
        // Root gives the new file the old one's owner and group.
        { "root over the person's file", false, person, personsGroup, 1 },
        { "root over the person's file with a second name", false, person, personsGroup, 2 },
        // A new file of root's is root's and in root's group: only the part that differs must be given.
        { "root over its own file in the person's group (a shared group)", false, 0, personsGroup, 1 },
        { "root over the person's file in root's group", false, person, 0, 1 },
        // The person may not give a file away: the file is written in place, and stays root's.
        { "the person over root's file they may write", true, 0, 0, 1 },
        { "the person over root's file they may write, with a second name", true, 0, 0, 2 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        UnprivilegedFiles::openToEveryone (folder.get());
        const auto work = folder / "work.dunlin";
        // Mode 0666 lets the person write to root's file, which the last two rows depend on. It is
        // also wider than a common umask such as 022 would leave on a new file, so a mode that was
        // not carried over would show.
        makeFile (work, "old", 0666);
        ASSERT_EQ (::chown (work.getFullPathName().toRawUTF8(), row.owner, row.group), 0);
        if (row.links == 2)
            makeHardLink (work, folder / "copy.dunlin");

        {
            // Engaged only for the person's rows. It ends with the block, so the checks below run
            // as the user who started the test.
            std::optional<UnprivilegedFiles> asPerson;
            if (row.asPerson)
                asPerson.emplace();
            const auto result = UserFileWriter::write (work, juce::MemoryBlock ("new", 3));
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        }

        const auto info = statOf (work);
        EXPECT_EQ (info.st_uid, row.owner);
        EXPECT_EQ (info.st_gid, row.group);
        EXPECT_EQ (info.st_mode & 07777, 0666u);
        // With two names, a rename over work.dunlin would drop the count to 1, so a count of 2
        // shows that both names still share one file.
        EXPECT_EQ ((int) info.st_nlink, row.links);
        EXPECT_EQ (work.loadFileAsString(), "new");
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), row.links) << "no temporary left";
        if (row.links == 2)
            EXPECT_EQ ((folder / "copy.dunlin").loadFileAsString(), "new");
    }
}

TEST (UserFileWriterTest, AWriteThatFailsPartWayLeavesEveryNameWithWhatItHeld)
{
    // Past the limit a write fails as on a full disk: after the first bytes of a new file, or of the
    // file itself where it is written in place.
    struct Row
    {
        const char* what;
        bool secondName;
    };
    for (const auto& row : { Row { "a file with one name", false }, Row { "a file with a second name", true } })
    {
        SCOPED_TRACE (row.what);
        TempFolder folder;
        const auto work = folder / "work.dunlin";
        makeFile (work, "what the person had", 0640);
        if (row.secondName)
            makeHardLink (work, folder / "copy.dunlin");
        const auto before = describe (folder.get());

        // Declared outside the block so that the limit is lifted before anything else is examined,
        // while the result is kept for the checks.
        juce::Result result = juce::Result::ok();
        {
            // The old text is 19 bytes and the new data 1000, so a write can get past the old
            // length before it fails at 64. In the row with a second name the old bytes must
            // therefore be back in the same file, at their old length, for the descriptions to
            // match.
            const FileSizeLimit limit (64);
            juce::MemoryBlock big (1000, true);
            result = UserFileWriter::write (work, big);
        }
        ASSERT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), "writing failed (file too large)");
        EXPECT_EQ (describe (folder.get()), before);
        EXPECT_EQ ((int) statOf (work).st_nlink, row.secondName ? 2 : 1);
    }
}

TEST (UserFileWriterTest, TextIsWrittenAsUtf8WithTheLineEndingsAskedFor)
{
    TempFolder folder;
    ASSERT_TRUE (UserFileWriter::writeText (folder / "a.json", juce::String (juce::CharPointer_UTF8 ("{\n\"n\": \"\xc3\xa9\"\n}")), "\r\n").wasOk());
    // Read back as raw bytes, so the line endings and the encoding are compared exactly as they
    // are on disk.
    juce::MemoryBlock data;
    (folder / "a.json").loadFileAsData (data);
    EXPECT_EQ (data.toString(), juce::String (juce::CharPointer_UTF8 ("{\r\n\"n\": \"\xc3\xa9\"\r\n}")));
    // The text is 13 bytes in UTF-8, with two for the accented letter; its two line breaks each
    // grow by one byte, which makes 15.
    EXPECT_EQ (data.getSize(), 15u);

    // An empty file is a file, not a missing one.
    ASSERT_TRUE (UserFileWriter::write (folder / "empty", nullptr, 0).wasOk());
    // Checked separately because getSize also gives 0 for a file that does not exist.
    EXPECT_TRUE ((folder / "empty").existsAsFile());
    EXPECT_EQ ((folder / "empty").getSize(), 0);
}
