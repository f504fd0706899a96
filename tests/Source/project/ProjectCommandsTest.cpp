/*
 * Drives the shell's Save, Save As and Load commands from end to end, with recorded prompts in
 * place of a person and files in a temporary working directory. A test queues the answers to the
 * chooser and the questions, invokes a command, then checks what was shown, what the files hold,
 * which project path the main component keeps and what the simulated device received. Answers must
 * be queued before the command runs. The recorded prompts accumulate through a test unless it
 * resets them, so counts build on earlier steps.
 */
#include "PostedMessages.h"
#include "common/MessageBoxWindow.h"
#include "FileSizeLimit.h"
#include "MainWindowArea.h"
#include "PictureChecks.h"
#include "OtherFileSystemFolder.h"
#include "project/ProjectFile.h"
#include "ShellFixture.h"
#include "UnprivilegedFiles.h"
#include "WindowedPrompts.h"

#include <sys/stat.h>
#include <unistd.h>

using Cmd = MainComponent::CommandIDs;

namespace
{
// The result of the read is dropped, so a missing or unreadable file comes back as an empty block.
// Compare with a block known to hold something, or check that the file exists first.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}
} // namespace

// Connects a ready Dunlin with a small known setup before each test. The helpers work through the
// same command path as the menu, so they also depend on the prompts that the fixture has
// installed.
class ProjectCommandsTest : public ShellFixture
{
protected:
    // Later checks count on this exact setup: three values of different types (int, string,
    // double) and two sequence lengths. Adding a value changes the property count that the load
    // test expects, and adding a length changes the child count in the first test.
    void SetUp() override
    {
        ShellFixture::SetUp();
        connectReady ("Dunlin");
        dunlin().values.set ("dunlin-0001", 12);
        dunlin().values.set ("dunlin-0002", "Poly");
        dunlin().values.set ("dunlin-0003", 0.25);
        dunlin().sequenceLengths = { 16, 64 };
    }

    /** Saves through Save As into the working directory. */
    juce::File saveAs (const juce::String& name)
    {
        // The file returned is the name as typed, which need not be the one written: "victim"
        // gives back ".../victim" while the project goes to "victim.dunlin".
        const auto file = workingDirectory.getChildFile (name);
        prompts.fileAnswers.push_back (file);
        // True means the command was handled, not that anything was saved; a cancelled or refused
        // save also returns true here. Callers have to check the file or the prompts themselves.
        EXPECT_TRUE (invoke (Cmd::saveAsCmd));
        return file;
    }

    // Looks at the last prompt, and expects that the device has received nothing since the test
    // began, so it suits tests in which no load has succeeded yet. A failed ASSERT leaves this
    // helper but not the test that called it.
    void expectLoadRefused (const juce::String& message)
    {
        ASSERT_FALSE (prompts.shown.empty());
        const auto& shown = prompts.shown.back();
        EXPECT_EQ (shown.title, "Load Project");
        EXPECT_TRUE (shown.message.contains (message)) << shown.message;
        EXPECT_TRUE (dunlin().received.empty());
        EXPECT_EQ (dunlin().updates, 0);
    }
};

TEST_F (ProjectCommandsTest, SaveAsProposesTheModelsFileThenSaveWritesItAgainWithoutAsking)
{
    const auto file = saveAs ("mine.dunlin");
    EXPECT_TRUE (prompts.wasShown ("Choose a file to save..."));
    EXPECT_EQ (prompts.count ("okcancel"), 0) << "a project that keeps the setup asks nothing first";
    EXPECT_EQ (prompts.lastInitial, workingDirectory.getChildFile ("project.dunlin"));
    EXPECT_EQ (prompts.lastPatterns, "*.dunlin");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (main->getProjectPath(), file.getFullPathName());
    const auto first = bytesOf (file);

    // Save goes to the same file, byte for byte the same for the same setup.
    const auto choosers = prompts.count ("save");
    // The count of choosers is compared with the one taken before, because Save must use the known
    // path without opening another.
    EXPECT_TRUE (invoke (Cmd::saveCmd));
    EXPECT_EQ (prompts.count ("save"), choosers);
    EXPECT_EQ (bytesOf (file), first);

    // Save As still proposes the default name, whatever the project path is.
    prompts.fileAnswers.push_back ({});
    // The empty file queued above acts as a cancelled chooser, so the project path checked below
    // has to stay that of the first save.
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    EXPECT_EQ (prompts.lastInitial, workingDirectory.getChildFile ("project.dunlin"));
    EXPECT_EQ (main->getProjectPath(), file.getFullPathName());

    // The file is the framework's stream of a "root" tree, nothing around it.
    const auto tree = juce::ValueTree::readFromData (first.getData(), first.getSize());
    EXPECT_TRUE (tree.hasType ("root"));
    EXPECT_EQ ((int) tree["dunlin-0001"], 12);
    // The two children go with the two sequence lengths from SetUp; the test that clears values
    // and lengths finds no children.
    EXPECT_EQ (tree.getNumChildren(), 2);
    // Reading a tree ignores bytes left over after it, so a successful read alone would not notice
    // extra data. Writing the tree out again and comparing the whole block does.
    juce::MemoryOutputStream rewritten;
    tree.writeToStream (rewritten);
    EXPECT_EQ (rewritten.getMemoryBlock(), first);
}

TEST_F (ProjectCommandsTest, ANameTypedWithoutTheExtensionAsksBeforeReplacingTheFileItEndsUpNaming)
{
    // Typing "victim" names no existing file, but the extension added afterwards turns it into one
    // that exists. The question therefore has to be about the completed name, not the one the
    // chooser returned.
    const auto victim = workingDirectory.getChildFile ("victim.dunlin");
    victim.replaceWithText ("the person's other project");

    // Cancel keeps the file and the project path.
    saveAs ("victim");
    // No answer is queued for the question, which counts as Cancel.
    ASSERT_EQ (prompts.count ("okcancel"), 1);
    EXPECT_EQ (prompts.shown.back().title, "File already exists");
    EXPECT_TRUE (prompts.shown.back().message.contains ("\"victim.dunlin\"")) << prompts.shown.back().message;
    EXPECT_EQ (victim.loadFileAsString(), "the person's other project");
    EXPECT_FALSE (workingDirectory.getChildFile ("victim").exists());
    EXPECT_TRUE (main->getProjectPath().isEmpty());

    // Replace writes the project there.
    prompts.okAnswers.push_back (true);
    saveAs ("victim");
    // The prompts are not reset in this test, so the counts run on: 1 after the cancelled save, 2
    // after this one, 3 after the full name, and still 3 after the new name "fresh".
    EXPECT_EQ (prompts.count ("okcancel"), 2);
    EXPECT_NE (victim.loadFileAsString(), "the person's other project");
    EXPECT_EQ (main->getProjectPath(), victim.getFullPathName());

    // The full name typed is asked about once, here too (the chooser itself never asks); a new name asks nothing.
    saveAs ("victim.dunlin");
    EXPECT_EQ (prompts.count ("okcancel"), 3);
    EXPECT_TRUE (prompts.shown.back().message.contains ("\"victim.dunlin\""));
    saveAs ("fresh");
    EXPECT_EQ (prompts.count ("okcancel"), 3);
    EXPECT_TRUE (workingDirectory.getChildFile ("fresh.dunlin").existsAsFile());
}

TEST_F (ProjectCommandsTest, SaveAsKeepsAnExtensionTypedAndAsksOnlyAboutTheFileItWrites)
{
    // Files under the names typed, which only the written name may replace.
    const auto other = workingDirectory.getChildFile ("live.txt");
    other.replaceWithText ("another program's file");

    struct Row
    {
        const char* typed;
        const char* written;
    };
    // The order of the rows matters. "live.bak" and "live.dunlin" are new and ask nothing; "live"
    // then ends up as the "live.dunlin" written by the row before it, so it asks once; "live.txt"
    // was created above and asks once too.
    const Row rows[] = {
        { "live.bak", "live.bak" },       // another extension is the person's choice
        { "live.dunlin", "live.dunlin" },
        { "live", "live.dunlin" },
        { "live.txt", "live.txt" },      // exists: asked about, under the name it has
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        const auto written = workingDirectory.getChildFile (row.written);
        // Has to be read before the save, which creates the file and would make each row look as
        // if it had existed.
        const bool existed = written.existsAsFile();
        prompts.reset();
        prompts.okAnswers.push_back (true);
        saveAs (row.typed);
        EXPECT_EQ (prompts.count ("okcancel"), existed ? 1 : 0);
        EXPECT_EQ (main->getProjectPath(), written.getFullPathName());
        EXPECT_EQ (bytesOf (written), ProjectFile::create (dunlin()));
        // A row that asks nothing leaves its queued Replace unused, and that must not answer a
        // question in a later row.
        prompts.okAnswers.clear();
    }
    // An extension that was typed must not get the project's own appended to it.
    EXPECT_FALSE (workingDirectory.getChildFile ("live.bak.dunlin").exists());
    EXPECT_FALSE (workingDirectory.getChildFile ("live.dunlin.dunlin").exists());
}

TEST_F (ProjectCommandsTest, SaveAsOntoAFolderSaysItIsAFolderOnceAndWritesNothing)
{
    // A folder can bear a project's name. Replacing it would lose what is inside, so the file
    // within is checked as well as the folder itself.
    const auto folder = workingDirectory.getChildFile ("victim2.dunlin");
    folder.createDirectory();
    folder.getChildFile ("inside").replaceWithText ("kept");

    // The first name reaches the folder only after the extension is added, the second directly;
    // both must end in the same message.
    for (const auto* typed : { "victim2", "victim2.dunlin" })
    {
        SCOPED_TRACE (typed);
        prompts.reset();
        prompts.okAnswers.push_back (true); // a Replace that must never be asked for
        saveAs (typed);
        // The choosers are recorded along with the boxes: entry 0 is the chooser, entry 1 the
        // message. A size of 2 shows that the folder is reported once.
        ASSERT_EQ (prompts.shown.size(), 2u);
        EXPECT_EQ (prompts.shown[1].kind, "async");
        EXPECT_EQ (prompts.shown[1].title, "Folder already exists");
        EXPECT_TRUE (prompts.shown[1].message.contains ("There is already a folder called \"victim2.dunlin\""))
            << prompts.shown[1].message;
        EXPECT_EQ (prompts.count ("okcancel"), 0);
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (folder.getChildFile ("inside").loadFileAsString(), "kept");
        // Still one entry, so neither a project nor a temporary file was put into the folder.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
        EXPECT_TRUE (main->getProjectPath().isEmpty());
    }
}

TEST_F (ProjectCommandsTest, SaveAndSaveAsReachWhatALinkPointsAtAndKeepTheFilesPermissions)
{
    const auto work = workingDirectory.getChildFile ("work.dunlin");
    work.replaceWithText ("older project");
    // Owner-only access differs from what a newly created file usually gets, so a save that
    // swapped in a new file without carrying the mode over would show up below.
    ASSERT_EQ (::chmod (work.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = workingDirectory.getChildFile ("link.dunlin");
    // Called on the target, with the link to be made as the argument; true lets it replace
    // something already at that place.
    ASSERT_TRUE (work.createSymbolicLink (link, true));

    // Save As "link" > Replace, then Save to the same name once the setup has changed.
    prompts.okAnswers.push_back (true);
    saveAs ("link");
    EXPECT_EQ (prompts.shown.back().message, "There is already a file called \"work.dunlin\" in \"" + workingDirectory.getFullPathName()
                                                 + "\": the link \"link.dunlin\" beside it leads to it.\n\nDo you want to replace it?")
        << "the folder is quoted once";
    // Changes the setup so that the second save has different bytes to write; otherwise the
    // content check could pass on the first save alone.
    dunlin().values.set ("dunlin-0001", 13);
    EXPECT_TRUE (invoke (Cmd::saveCmd));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget(), work);
    // Reads the target under its own name, which shows that the data went through the link rather
    // than into a new file in the link's place.
    EXPECT_EQ (bytesOf (work), ProjectFile::create (dunlin()));
    struct stat info;
    ASSERT_EQ (::stat (work.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600. The set-id and
    // sticky bits stay in the comparison.
    EXPECT_EQ (info.st_mode & 07777, 0600u);
    // The two are work.dunlin and its link. Hidden files are counted as well, so a temporary file
    // with a leading dot would be noticed.
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles, "*"), 2) << "no temporary left";

    // A link to nothing is refused, and stays what it was.
    const auto dangling = workingDirectory.getChildFile ("dangling.dunlin");
    // A symbolic link may be made to a target that does not exist; "gone.dunlin" is never created,
    // and the last check makes sure that the save did not create it through the link.
    ASSERT_TRUE (workingDirectory.getChildFile ("gone.dunlin").createSymbolicLink (dangling, true));
    prompts.reset();
    saveAs ("dangling");
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().title, "Save Project");
    EXPECT_TRUE (prompts.shown.back().message.contains ("which does not exist")) << prompts.shown.back().message;
    EXPECT_TRUE (dangling.isSymbolicLink());
    EXPECT_FALSE (workingDirectory.getChildFile ("gone.dunlin").exists());
}

TEST_F (ProjectCommandsTest, SaveWithoutAProjectFileAsksForOne)
{
    EXPECT_TRUE (invoke (Cmd::saveCmd)); // cancelled
    EXPECT_EQ (prompts.count ("save"), 1);
    EXPECT_TRUE (main->getProjectPath().isEmpty());
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // After the cancelled attempt there is still no project path, so a second Save opens the
    // chooser again and this time goes through.
    prompts.fileAnswers.push_back (workingDirectory.getChildFile ("asked.dunlin"));
    EXPECT_TRUE (invoke (Cmd::saveCmd));
    EXPECT_TRUE (workingDirectory.getChildFile ("asked.dunlin").existsAsFile());
}

TEST_F (ProjectCommandsTest, LoadRestoresTheSavedValuesAndWritesThemToTheController)
{
    const auto file = saveAs ("restore.dunlin");
    // A copy, so the changes below leave the expected values alone.
    const auto saved = dunlin().values;

    // One value is altered, one removed and the lengths shortened, so the load has to overwrite,
    // add back and extend. A load that merely merged or skipped a part would not match the saved
    // state.
    dunlin().values.set ("dunlin-0001", 99);
    dunlin().values.remove ("dunlin-0002");
    dunlin().sequenceLengths = { 1 };

    prompts.fileAnswers.push_back (file);
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    EXPECT_TRUE (prompts.wasShown ("Choose a file to load into the Dunlin on port \"Harlun Dunlin\"..."));
    EXPECT_EQ (prompts.lastPatterns, "*.dunlin");
    EXPECT_EQ (prompts.lastInitial, file); // starts at the project file

    ASSERT_EQ (dunlin().received.size(), 1u);
    EXPECT_EQ (dunlin().values, saved);
    EXPECT_EQ (dunlin().sequenceLengths, juce::Array<int> ({ 16, 64 }));
    EXPECT_EQ (dunlin().updates, 1);
    EXPECT_EQ (main->getProjectPath(), file.getFullPathName());

    // The device gets back exactly what it wrote: no model mark.
    EXPECT_FALSE (dunlin().received[0].hasProperty (ProjectFile::modelProperty));
    // These are the three values from SetUp. The file itself holds four properties, as the model
    // mark is stored beside them and taken off before the device gets the tree.
    EXPECT_EQ (dunlin().received[0].getNumProperties(), 3);

    // A model that declines to write the loaded setup is not updated.
    dunlin().writeBack = false;
    prompts.fileAnswers.push_back (file);
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    // The device is still handed the tree, so this count goes from 1 to 2, while the count of
    // updates stays at 1.
    EXPECT_EQ (dunlin().received.size(), 2u);
    EXPECT_EQ (dunlin().updates, 1);
}

TEST_F (ProjectCommandsTest, LoadCancelledChangesNothing)
{
    const auto file = saveAs ("kept.dunlin");
    // No file answer is queued, which stands for a cancelled chooser.
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    EXPECT_EQ (main->getProjectPath(), file.getFullPathName());
    EXPECT_TRUE (dunlin().received.empty());
    EXPECT_EQ (dunlin().updates, 0);
}

TEST_F (ProjectCommandsTest, BadFilesAreRefusedWithAMessageAndChangeNothing)
{
    // A good project is saved first so that there is a project path to lose: each refused load
    // below must leave it pointing here, or the next Save would go to the wrong file.
    const auto good = saveAs ("good.dunlin");
    const auto goodBytes = bytesOf (good);
    const auto before = dunlin().values;

    // A well-formed tree whose type is not "root": it parses, so the type has to be checked as
    // well.
    juce::MemoryOutputStream foreignTree;
    juce::ValueTree ("Sequence", { { "length", 16 } }).writeToStream (foreignTree);

    // Has the right type, but its mark names another model; the message is expected to name both
    // models.
    juce::MemoryOutputStream otherModel;
    juce::ValueTree ("root", { { "petrel-0001", 3 }, { ProjectFile::modelProperty, "Petrel" } }).writeToStream (otherModel);

    auto flipped = goodBytes;
    // The stream opens with the type name, "root" and its terminating zero in bytes 0 to 4. Byte 5
    // then tells how many bytes the property count takes; 0x7f claims 127, where an int needs four
    // at most.
    static_cast<char*> (flipped.getData())[5] = (char) 0x7f; // a size byte no writer produces

    struct Row
    {
        const char* name;
        juce::MemoryBlock bytes;
        const char* message;
    };
    // Cut-off files are told apart from damaged ones: missing bytes at the end give "is
    // incomplete", while extra or impossible bytes give "is damaged". Data that is no project at
    // all gets a message of its own.
    const Row rows[] = {
        { "empty", {}, "is empty" },
        { "truncated", juce::MemoryBlock (goodBytes.getData(), goodBytes.getSize() - 3), "is incomplete" },
        { "half", juce::MemoryBlock (goodBytes.getData(), goodBytes.getSize() / 2), "is incomplete" },
        { "trailing", [&] { auto b = goodBytes; b.append ("junk", 4); return b; }(), "is damaged" },
        { "corrupt", flipped, "is damaged" },
        { "text", juce::MemoryBlock ("{ \"dunlin-0001\": 1 }", 19), "is not a Solvane project file" },
        { "foreign", foreignTree.getMemoryBlock(), "is not a Solvane project file" },
        { "other model", otherModel.getMemoryBlock(), "holds a project of the Petrel, not of the Dunlin" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto file = workingDirectory.getChildFile (juce::String (row.name) + ".dunlin");
        file.deleteFile();
        ASSERT_TRUE (file.create().wasOk()); // (replaceWithData would delete an empty file)
        // Appending zero bytes succeeds, so the "empty" row leaves a file that exists with size 0.
        // That is a different case from the missing file tried after the loop.
        ASSERT_TRUE (file.appendData (row.bytes.getData(), row.bytes.getSize()));

        prompts.fileAnswers.push_back (file);
        EXPECT_TRUE (invoke (Cmd::loadCmd));
        // Nothing received is cleared between rows, so one wrongly accepted file would make this
        // fail for the rows after it too.
        expectLoadRefused (row.message);
        EXPECT_EQ (dunlin().values, before);
        // A refused file never becomes the target of Save.
        EXPECT_EQ (main->getProjectPath(), good.getFullPathName());
    }

    // A file that has gone before it is opened.
    prompts.fileAnswers.push_back (workingDirectory.getChildFile ("gone.dunlin"));
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    expectLoadRefused ("could not be opened");
    EXPECT_EQ (main->getProjectPath(), good.getFullPathName());
    // None of the refused loads may have touched the good project on disk either.
    EXPECT_EQ (bytesOf (good), goodBytes);
}

TEST_F (ProjectCommandsTest, FilesWithoutAModelMarkAreTakenAsTheyAre)
{
    juce::MemoryOutputStream unmarked;
    // Has the type "root" and a value but no model property, so there is nothing to compare with
    // the connected model.
    juce::ValueTree ("root", { { "dunlin-0001", 77 } }).writeToStream (unmarked);
    const auto file = workingDirectory.getChildFile ("older.dunlin");
    ASSERT_TRUE (file.replaceWithData (unmarked.getData(), unmarked.getDataSize()));

    prompts.fileAnswers.push_back (file);
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    // The last prompt is the chooser itself: no warning or question followed it.
    EXPECT_TRUE (prompts.shown.back().kind == "open");
    EXPECT_EQ ((int) dunlin().values["dunlin-0001"], 77);
    EXPECT_EQ (dunlin().updates, 1);
}

TEST_F (ProjectCommandsTest, FailedSaveReportsAndKeepsTheEarlierFile)
{
    // A write that fails part way (as on a full disk): the old file must survive.
    const auto target = workingDirectory.getChildFile ("earlier.dunlin");
    target.replaceWithText ("earlier project");
    // Guards the test's own premise: a project of 32 bytes or fewer would fit under the limit
    // below, and the write would not fail.
    ASSERT_GT (ProjectFile::create (dunlin()).getSize(), 32u);

    prompts.fileAnswers.push_back (target);
    prompts.okAnswers.push_back (true); // Replace
    {
        // The limit lives just for this block, so it is lifted again before the checks and before
        // the second save.
        const FileSizeLimit limit (32);
        EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    }
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().title, "Save Project");
    EXPECT_TRUE (prompts.shown.back().message.contains ("could not be saved")) << prompts.shown.back().message;
    EXPECT_TRUE (prompts.shown.back().message.contains ("file too large")) << prompts.shown.back().message;
    EXPECT_EQ (target.loadFileAsString(), "earlier project");
    // A failed save must not make its target the project file.
    EXPECT_TRUE (main->getProjectPath().isEmpty());
    // The first count leaves out hidden files and the second takes them in, so a difference
    // between the two points to a hidden temporary file.
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary left behind";

    // A folder that does not exist.
    prompts.fileAnswers.push_back (workingDirectory.getChildFile ("missing/p.dunlin"));
    // The missing parent folder is reported, not created.
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    EXPECT_TRUE (prompts.shown.back().message.contains ("could not be saved"));
    EXPECT_FALSE (workingDirectory.getChildFile ("missing").exists());
}

TEST_F (ProjectCommandsTest, EveryNameTheFileSystemTakesIsSavedAndLoadsBack)
{
    // 255 bytes, the most a name may have, in letters of one byte and of two.
    const auto ascii = juce::String::repeatedString ("p", 248);
    // The extension ".dunlin" takes 7 bytes. 248 letters of one byte make 255, and so do 124
    // letters of two bytes, although that name has just 131 characters. A save that wrote to a
    // temporary file named by lengthening this name would fail, as would a limit counted in
    // characters.
    const auto accented = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 124);
    for (const auto& typed : { ascii, accented })
    {
        SCOPED_TRACE (typed.getNumBytesAsUTF8());
        const auto file = workingDirectory.getChildFile (typed + ".dunlin");
        ASSERT_EQ (file.getFileName().getNumBytesAsUTF8(), 255u);

        prompts.reset();
        saveAs (typed);
        ASSERT_TRUE (file.existsAsFile()) << (prompts.shown.empty() ? juce::String() : prompts.shown.back().message);
        EXPECT_EQ (main->getProjectPath(), file.getFullPathName());

        // Again over itself, then loaded back.
        prompts.okAnswers.push_back (true);
        dunlin().values.set ("dunlin-0001", 41);
        saveAs (typed);
        // One question in all: the first save found no file, the second found its own.
        EXPECT_EQ (prompts.count ("okcancel"), 1);
        // Set to 0 after saving 41, so that the 41 found below can only have come from the file.
        dunlin().values.set ("dunlin-0001", 0);
        prompts.fileAnswers.push_back (file);
        EXPECT_TRUE (invoke (Cmd::loadCmd));
        EXPECT_EQ ((int) dunlin().values["dunlin-0001"], 41);
        EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary left";
        // Puts the folder and the value back for the next name, whose checks expect one file and
        // no question on the first save.
        file.deleteFile();
        dunlin().values.set ("dunlin-0001", 12);
    }
}

TEST_F (ProjectCommandsTest, AReadOnlyFileIsRefusedBeforeAnyQuestionAndKept)
{
    // As a person without privileges: root passes every permission bit, and the tests run as root.
    UnprivilegedFiles::openToEveryone (workingDirectory);
    // The folder is opened up before this object takes the privileges away, and it stays in force
    // to the end of the test, so the checks below run without them too.
    const UnprivilegedFiles person;
    const auto kept = workingDirectory.getChildFile ("kept.dunlin");
    ASSERT_TRUE (kept.replaceWithText ("the person's finished project"));
    // The folder stays writable, and on a POSIX system that is enough to rename another file over
    // a read-only one. The save therefore has to look at the file's own permission rather than
    // wait for a write to fail.
    ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0444), 0);

    // Save As onto it: the reason comes first, and no Replace is asked for.
    prompts.okAnswers.push_back (true);
    // A Replace is queued above, so a question asked by mistake would be answered with yes and the
    // file's content would show it.
    saveAs ("kept");
    EXPECT_EQ (prompts.count ("okcancel"), 0);
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().title, "Save Project");
    EXPECT_EQ (prompts.shown.back().message, "The project could not be saved to \"" + kept.getFullPathName() + "\": it is read-only.")
        << "the path is quoted once";
    EXPECT_TRUE (main->getProjectPath().isEmpty());

    // Save to a project file that has become read-only since.
    prompts.okAnswers.clear();
    saveAs ("mine");
    // The next part needs a known project path; without one, Save would open a chooser instead of
    // reaching the read-only file.
    ASSERT_EQ (main->getProjectPath(), workingDirectory.getChildFile ("mine.dunlin").getFullPathName());
    const auto savedBytes = bytesOf (workingDirectory.getChildFile ("mine.dunlin"));
    ASSERT_EQ (::chmod (workingDirectory.getChildFile ("mine.dunlin").getFullPathName().toRawUTF8(), 0444), 0);
    dunlin().values.set ("dunlin-0001", 99);
    // Clears the earlier prompts so that the size of 1 below means the refusal came alone, with
    // neither chooser nor question.
    prompts.shown.clear();
    EXPECT_TRUE (invoke (Cmd::saveCmd));
    ASSERT_EQ (prompts.shown.size(), 1u);
    EXPECT_TRUE (prompts.shown[0].message.contains ("is read-only")) << prompts.shown[0].message;
    EXPECT_EQ (bytesOf (workingDirectory.getChildFile ("mine.dunlin")), savedBytes);

    EXPECT_EQ (kept.loadFileAsString(), "the person's finished project");
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles, "*"), 2) << "no temporary left";
}

TEST_F (ProjectCommandsTest, TheQuestionForALinkNamesTheFileItReplacesOnAnotherFileSystemToo)
{
    OtherFileSystemFolder elsewhere;
    // A rename cannot cross file systems, so saving through this link works only if any temporary
    // file is made beside the target, not beside the link. Without a second file system a
    // subfolder takes its place.
    const auto folder = elsewhere.get() != juce::File() ? elsewhere.get() : workingDirectory.getChildFile ("sub");
    folder.createDirectory();
    const auto work = folder.getChildFile ("work.dunlin");
    work.replaceWithText ("older project");
    const auto link = workingDirectory.getChildFile ("link.dunlin");
    ASSERT_TRUE (work.createSymbolicLink (link, true));

    prompts.okAnswers.push_back (true);
    saveAs ("link");
    ASSERT_EQ (prompts.count ("okcancel"), 1);
    // Entry 0 is the chooser, entry 1 the question.
    const auto question = prompts.shown[1].message;
    EXPECT_TRUE (question.startsWith ("There is already a file called \"work.dunlin\" in \"" + folder.getFullPathName() + "\""))
        << question;
    EXPECT_TRUE (question.contains ("the link \"link.dunlin\"")) << question;
    // An error box would have been recorded after the question, so the question being last means
    // the save raised none.
    EXPECT_EQ (prompts.shown.back().kind, "okcancel") << "saved without a complaint: " << prompts.shown.back().message;
    EXPECT_EQ (bytesOf (work), ProjectFile::create (dunlin()));
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary left";

    // Skipped only at the end, so the checks above have run in the subfolder as well; the skip
    // just reports that the crossing itself was not tried.
    if (elsewhere.get() == juce::File())
        GTEST_SKIP() << "no second file system (/dev/shm) here: saved through a link within one";
}

TEST_F (ProjectCommandsTest, SaveReachesEveryNameOfTheProjectFile)
{
    const auto file = saveAs ("mine.dunlin");
    const auto second = workingDirectory.getChildFile ("second name.dunlin");
    // A hard link: both names now stand for one file. A save that renamed a new file over the
    // first name would leave the old project under the second.
    ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), second.getFullPathName().toRawUTF8()), 0);

    dunlin().values.set ("dunlin-0001", 77);
    EXPECT_TRUE (invoke (Cmd::saveCmd));
    EXPECT_EQ (bytesOf (file), ProjectFile::create (dunlin()));
    EXPECT_EQ (bytesOf (second), ProjectFile::create (dunlin()));
    struct stat info;
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
    // Still two names for the same file. After a replacement by rename the count for this name
    // would be 1.
    EXPECT_EQ (info.st_nlink, 2u);
    EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFiles, "*"), 2) << "no temporary left";
}

TEST_F (ProjectCommandsTest, SaveReplacesTheEarlierFileWhole)
{
    const auto file = workingDirectory.getChildFile ("big.dunlin");
    // Far longer than the project. Writing over it in place without cutting it to length would
    // leave a tail of "x", which the comparison of the whole file would find.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("x", 10000)));

    prompts.fileAnswers.push_back (file);
    prompts.okAnswers.push_back (true); // Replace
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    EXPECT_EQ (bytesOf (file), ProjectFile::create (dunlin()));
}

TEST_F (ProjectCommandsTest, ProjectFilesWaitUntilTheControllerCanTakeThem)
{
    const auto file = saveAs ("early.dunlin");
    const auto bytes = bytesOf (file);
    // With the values gone, a save that should have been held back would write different bytes,
    // and the comparison at the end of the loop would catch it.
    dunlin().values.clear();

    // Which commands reach a file chooser: Load, Save (to the known file, no chooser), Save As.
    struct Row
    {
        const char* state;
        Solvane::DeviceStatus status;
        bool pageExists;
        bool loads, saves;
        const char* message;
    };
    // Keep the rows that may not save first. They compare the file with its original bytes, and
    // the first row that does save, "syncing", writes the emptied setup over it.
    const Row rows[] = {
        { "no page yet", Solvane::DEVICE_READY, false, false, false, "not shown yet" },
        { "init", Solvane::DEVICE_INIT, true, false, false, "not shown yet" },
        { "setting up", Solvane::DEVICE_SETUP, true, false, false, "not shown yet" },
        { "waiting for the firmware version", Solvane::WAITING_FIRMWARE_VERSION, true, false, false, "not shown yet" },
        { "syncing", Solvane::DEVICE_SYNCING, true, false, true, "is busy" },
        { "updating firmware", Solvane::FIRMWARE_UPDATING, true, false, true, "is busy" },
        { "ready", Solvane::DEVICE_READY, true, true, true, "" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.state);
        dunlin().setStatus (row.status);
        dunlin().pageExists = row.pageExists;
        prompts.reset();

        prompts.fileAnswers.push_back (file);
        EXPECT_TRUE (invoke (Cmd::loadCmd));
        // Whether Load got through is judged by its chooser: a command that is held back must say
        // so before asking for a file.
        EXPECT_EQ (prompts.count ("open"), row.loads ? 1 : 0);
        EXPECT_EQ (dunlin().received.size(), row.loads ? 1u : 0u);
        if (! row.loads)
        {
            ASSERT_FALSE (prompts.shown.empty());
            EXPECT_EQ (prompts.shown.back().title, "Load Project");
            EXPECT_TRUE (prompts.shown.back().message.contains (row.message)) << prompts.shown.back().message;
        }
        // Emptied so that the next row's count starts at zero; the file answer goes too, since a
        // refused Load does not use it.
        dunlin().received.clear();
        prompts.fileAnswers.clear();

        const juce::Time longAgo (2000, 0, 1, 0, 0);
        // Save to a known file opens no chooser, so its effect is seen by the modification time.
        // It is set far back first (months count from 0, so this is January 2000), and any write
        // moves it.
        EXPECT_TRUE (file.setLastModificationTime (longAgo));
        EXPECT_TRUE (invoke (Cmd::saveCmd));
        EXPECT_EQ (file.getLastModificationTime() != longAgo, row.saves);

        prompts.fileAnswers.push_back (file);
        EXPECT_TRUE (invoke (Cmd::saveAsCmd));
        // Save has not opened a chooser in this row, so the count is that of Save As alone. For
        // "syncing" that gives no "open", a changed time and one "save".
        EXPECT_EQ (prompts.count ("save"), row.saves ? 1 : 0);
        prompts.fileAnswers.clear();

        if (! row.saves)
        {
            EXPECT_EQ (bytesOf (file), bytes);
            EXPECT_EQ (prompts.shown.back().title, "Save Project");
        }
    }
}

TEST_F (ProjectCommandsTest, SaveNeverWritesOneModelsSetupIntoAnothersFile)
{
    const auto dunlinFile = saveAs ("setup.dunlin");
    const auto dunlinBytes = bytesOf (dunlinFile);

    connectReady ("Petrel");
    // Makes sure that the commands below act on the Petrel, not on the Dunlin that is still
    // connected.
    ASSERT_EQ (main->getHub().getCurrentDevice()->device, &petrel());
    petrel().values.set ("petrel-0001", 5);

    // Save asks for a Petrel file instead of overwriting the Dunlin's.
    prompts.fileAnswers.push_back (workingDirectory.getChildFile ("setup.petrel"));
    // The project path remembered so far belongs to the Dunlin, so Save has to act as if there
    // were none: chooser, Petrel pattern and Petrel default name.
    EXPECT_TRUE (invoke (Cmd::saveCmd));
    EXPECT_EQ (prompts.lastPatterns, "*.petrel");
    EXPECT_EQ (prompts.lastInitial, workingDirectory.getChildFile ("project.petrel"));
    EXPECT_EQ (bytesOf (dunlinFile), dunlinBytes);
    EXPECT_TRUE (workingDirectory.getChildFile ("setup.petrel").existsAsFile());

    // And the Dunlin's file is refused by the Petrel.
    prompts.fileAnswers.push_back (dunlinFile);
    EXPECT_TRUE (invoke (Cmd::loadCmd));
    EXPECT_TRUE (prompts.shown.back().message.contains ("holds a project of the Dunlin, not of the Petrel"));
    EXPECT_TRUE (petrel().received.empty());
}

TEST_F (ProjectCommandsTest, ADeviceWithoutValuesSavesAnEmptyRoot)
{
    // Values and lengths are both cleared, which leaves the model mark as the sole content. The
    // mark has to be there even then, or another model would accept the file.
    dunlin().values.clear();
    dunlin().sequenceLengths.clear();
    const auto file = saveAs ("blank.dunlin");

    const auto bytes = bytesOf (file);
    const auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    EXPECT_TRUE (tree.hasType ("root"));
    EXPECT_EQ (tree.getNumChildren(), 0);
    EXPECT_EQ (tree.getNumProperties(), 1); // only the model mark
    EXPECT_EQ (tree[ProjectFile::modelProperty].toString(), "Dunlin");
}

TEST_F (ProjectCommandsTest, SaveAsWithABelugaFirstSaysWhereItsSettingsAreKeptAndNeverProposesItsPresetsFolder)
{
    // The Beluga is known by its port name and its USB product id.
    auto usbDevice = (home / "usb").getChildFile ("1-1");
    // The folder stands in for the system's list of USB devices, and has to be filled before the
    // port appears and the hub looks it up.
    usbDevice.createDirectory();
    usbDevice.getChildFile ("product").replaceWithText ("BELUGA\n");
    usbDevice.getChildFile ("idProduct").replaceWithText ("12e0\n");
    auto& hub = main->getHub();
    ports->addPort ("BELUGA");
    hub.tick();
    hub.editDevice ("BELUGA");
    ASSERT_NE (hub.getCurrentDevice(), nullptr);
    hub.tick();
    // The F0 and F7 around a system exclusive message are added by createSysExMessage, so they are
    // not part of this array.
    const juce::uint8 versions[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 };
    ASSERT_TRUE (ports->deliver ("BELUGA", juce::MidiMessage::createSysExMessage (versions, (int) sizeof (versions))));
    // The message goes through the hub's queue and then the device's, so the two are flushed in
    // that order before the device can be ready.
    hub.flushIncomingMidi();
    hub.getCurrentDevice()->device->flushIncomingMidi();
    auto& beluga = *hub.getCurrentDevice()->device;
    ASSERT_EQ (beluga.getName(), "BELUGA");
    ASSERT_EQ (beluga.getStatus(), Solvane::DEVICE_READY);

    // Turned down at the note: no chooser, no file.
    prompts.okAnswers.push_back (false);
    // The note is answered with Cancel, which must end the command before the chooser.
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    ASSERT_FALSE (prompts.shown.empty());
    EXPECT_EQ (prompts.shown.back().title, "Save Project");
    EXPECT_TRUE (prompts.shown.back().message.contains ("Export on the \"Custom Mode\" page")) << prompts.shown.back().message;
    EXPECT_TRUE (prompts.shown.back().message.contains ("Export on the \"Light Effects\" page"));
    EXPECT_EQ (prompts.count ("save"), 0);

    // The note comes before the chooser; started in the presets' folder, the chooser proposes the
    // project one folder up, and a name typed without an extension gets the project's.
    const auto presets = home / "Documents";
    presets.createDirectory();
    presets.setAsCurrentWorkingDirectory();
    // Checks the premise: the current directory has to be the very folder that the proposal must
    // avoid.
    ASSERT_EQ (beluga.getPresetFolder(), presets);
    prompts.shown.clear();
    prompts.okAnswers.push_back (true);
    prompts.fileAnswers.push_back (workingDirectory.getChildFile ("typed"));
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));
    // The current directory belongs to the whole process, so it is put back straight after the
    // command, before an ASSERT could leave the test.
    workingDirectory.setAsCurrentWorkingDirectory();
    ASSERT_GE (prompts.shown.size(), 2u);
    EXPECT_EQ (prompts.shown[0].kind, "okcancel");
    EXPECT_EQ (prompts.shown[1].kind, "save");
    EXPECT_NE (prompts.lastInitial.getParentDirectory(), presets);
    // From home/Documents the proposal moves up to home/project.beluga.
    EXPECT_EQ (prompts.lastInitial, home.get().getChildFile ("project.beluga"));
    EXPECT_TRUE (workingDirectory.getChildFile ("typed.beluga").existsAsFile());
    EXPECT_FALSE (workingDirectory.getChildFile ("typed").exists());
    EXPECT_EQ (main->getProjectPath(), workingDirectory.getChildFile ("typed.beluga").getFullPathName());

}

namespace
{
/** The recording prompts, whose message boxes are also the application's own, shown as a person meets them. */
class RecordingPromptsWithRealBoxes : public RecordingPrompts
{
public:
    // Recorded first, then shown, so a test can compare the full message with what the real box
    // makes of it.
    void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) override
    {
        RecordingPrompts::showMessageBoxAsync (icon, title, message, buttonText);
        real.showMessageBoxAsync (icon, title, message, buttonText);
    }

    void takeDownBox (const BoxText& box) override { real.takeDownBox (box); }

private:
    Solvane::JuceUserPrompts real;
};

/** The picture of the window's area with the box where it shows, for a person to look at. */
juce::Image windowWithBox (const juce::Rectangle<int>& area, juce::Component& box)
{
    juce::Image shot (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (shot);
    g.fillAll (juce::Colours::lightgrey);
    // Turns screen coordinates into picture coordinates: a box at 240, 180 over a window at 40, 30
    // is drawn at 200, 150.
    const auto at = box.getScreenPosition() - area.getPosition();
    g.drawImageAt (box.createComponentSnapshot (box.getLocalBounds()), at.x, at.y);
    return shot;
}
} // namespace

// Save As to a link to nothing in a folder of about 1,000 characters: the box fits the 800 x 600 window, quotes
// the path once, shortened in its middle with its file's name kept, and its button is below the text.
TEST_F (ProjectCommandsTest, TheBoxAboutALinkToNothingInALongFolderFitsTheWindowAndQuotesThePathOnce)
{
    juce::Component window;
    window.setBounds (40, 30, 800, 600);
    window.addToDesktop (0);
    window.setVisible (true);
    ferrocast::widgets::MainWindowArea::setMainWindow (&window);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 60000));
    // Read once the window is showing, since a window manager may have placed it elsewhere than
    // asked.
    const auto area = window.getScreenBounds();

    auto folder = workingDirectory;
    // Each pass adds 28 characters, a slash and a name of 27, so the path ends up between 1000 and
    // 1027 long while each single name stays well within what a file system takes.
    while (folder.getFullPathName().length() < 1000)
        folder = folder.getChildFile ("projects of the long spring");
    ASSERT_TRUE (folder.createDirectory());
    const auto link = folder.getChildFile ("dangling.dunlin");
    ASSERT_TRUE (folder.getChildFile ("gone.dunlin").createSymbolicLink (link, true));

    RecordingPromptsWithRealBoxes person;
    Solvane::UserPrompts::setInstance (&person);
    // Whatever fails, no box stays up and the fixture's prompts and window come back.
    struct Restore
    {
        // Runs on each way out of the test, including a failed ASSERT. Locals are destroyed in
        // reverse order, so this object has to be declared after the window and the prompts it
        // still needs.
        ~Restore()
        {
            if (auto* box = RealBoxPrompts::findBox ("Save Project"))
                box->exitModalState (0);
            // Closing a modal box finishes through posted messages, so they are handled while the
            // box's own prompts and window are still there.
            handleWhatCameAndPosted();
            Solvane::UserPrompts::setInstance (&prompts);
            ferrocast::widgets::MainWindowArea::setMainWindow (nullptr);
            window.removeFromDesktop();
        }
        RecordingPrompts& prompts;
        juce::Component& window;
    } restore { prompts, window };
    // Queued on these prompts directly: the saveAs helper would queue the answer on the fixture's
    // prompts, which are not the ones installed now.
    person.fileAnswers.push_back (link);
    EXPECT_TRUE (invoke (Cmd::saveAsCmd));

    ASSERT_FALSE (person.shown.empty());
    // The message handed to the prompts has the path in full; shortening it is left to the box.
    EXPECT_EQ (person.shown.back().message, "The project could not be saved to \"" + link.getFullPathName()
                                                + "\": it is a link to \"gone.dunlin\", which does not exist.");

    auto* box = dynamic_cast<Solvane::MessageBoxWindow*> (RealBoxPrompts::findBox ("Save Project"));
    ASSERT_NE (box, nullptr);
    // Taken before the layout checks, so a box that fails them has already been pictured.
    pictures::keep (windowWithBox (area, *box), "SOLVANE_SCREENSHOT_DIR", "save-project-long-path.png");

    EXPECT_TRUE (area.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
    EXPECT_FALSE (box->textScrolls());
    int buttons = 0;
    for (auto* child : box->getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            ++buttons;
            // A child's bounds are relative to the box, hence the comparison with its local bounds
            // rather than its place on the screen.
            EXPECT_TRUE (box->getLocalBounds().contains (button->getBounds()));
            EXPECT_GE (button->getY(), box->getTextBounds().getBottom()) << "the button is below the text, not over it";
        }
    }
    EXPECT_EQ (buttons, 1);

    // A path's lines break after a '/', so joined they give it back.
    const auto shown = box->getShownText().removeCharacters ("\n");
    const auto ellipsis = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    // Equal first and last positions mean that the path occurs at most once. They would also be
    // equal, both -1, if it were absent; the next check rules that out.
    EXPECT_EQ (shown.indexOf (workingDirectory.getFullPathName()), shown.lastIndexOf (workingDirectory.getFullPathName()))
        << "the path is quoted once: " << shown;
    EXPECT_TRUE (shown.contains ("\"" + workingDirectory.getFullPathName() + "/")) << "its start is kept";
    // Spaces are taken out of the text and left out of the expected words, so the match does not
    // depend on where a line breaks between words.
    EXPECT_TRUE (shown.removeCharacters (" ").contains ("/" + ellipsis + "/dangling.dunlin\":itisalinkto\"gone.dunlin\""))
        << "its middle goes, its file's name stays: " << shown;

}
