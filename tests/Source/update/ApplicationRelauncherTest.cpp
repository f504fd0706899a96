/*
 * Checks how a downloaded package is handed to the system's opener once the application has
 * exited. A small shell script takes the opener's place and records its argument, so the test can
 * run the real command and compare the path that arrives with the one sent. The search for the
 * opener is tested by narrowing PATH to a folder the test controls.
 */
#include "update/ApplicationRelauncher.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
/** Puts only the given folder on the PATH while alive. */
struct ScopedPath
{
    // The old value is captured in the initialiser, before setenv replaces it.
    explicit ScopedPath (const juce::File& folder) : previous (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
    {
        setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedPath() { setenv ("PATH", previous.toRawUTF8(), 1); }

    const juce::String previous;
};

/** A stand-in opener that records the one argument it was given. */
juce::File makeOpener (const juce::File& folder, const juce::File& record)
{
    // The script needs exactly this name, because findOpener is expected to find it by name on the
    // PATH.
    const auto opener = folder.getChildFile (ApplicationRelauncher::openerName);
    // printf '%s' adds no newline, so the record can be compared with the path as it is.
    opener.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > '" + record.getFullPathName() + "'\n", false, false, "\n");
    opener.setExecutePermission (true);
    return opener;
}
} // namespace

TEST (ApplicationRelauncher, PathsTravelAsTheirOwnArgumentAndArriveUnchanged)
{
    TempFolder temp;
    const auto bin = temp / "bin";
    bin.createDirectory();
    const auto record = temp / "opened.txt";
    const auto opener = makeOpener (bin, record);

    // Apart from the first, these names would run a command if they were ever pasted into shell
    // text.
    const juce::String names[] = {
        "Solvane 1.10.2.deb",
        "a\"; touch pwned; \".deb",
        "$(touch pwned).deb",
        "`touch pwned`'quoted'.deb",
    };

    for (auto& name : names)
    {
        const auto file = temp / name;
        file.replaceWithText ("package");
        // Without this, a record from the previous name could remain if the opener did not run.
        record.deleteFile();

        // A process id that cannot exist, so the wait ends at once.
        const auto command = ApplicationRelauncher::buildCommand (opener, 0x3fffffff, file);
        EXPECT_EQ (command[2], ApplicationRelauncher::waitScript) << "the script is fixed text";
        EXPECT_EQ (command[command.size() - 1], file.getFullPathName());

        juce::ChildProcess process;
        ASSERT_TRUE (process.start (command, 0));
        ASSERT_TRUE (process.waitForProcessToFinish (5000));

        EXPECT_EQ (record.loadFileAsString(), file.getFullPathName()) << name;
        // A name run as a command would create "pwned" beside the package or in the working
        // directory, so both places are checked.
        EXPECT_FALSE ((temp / "pwned").exists()) << name;
        EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists()) << name;
    }
}

TEST (ApplicationRelauncher, OpenerIsFoundOnThePathOrThereIsNone)
{
    TempFolder temp;
    const auto bin = temp / "bin";
    bin.createDirectory();

    {
        // The folder is still empty here, so neither the search nor the start can succeed.
        ScopedPath path (bin);
        EXPECT_EQ (ApplicationRelauncher::findOpener(), juce::File());
        EXPECT_FALSE (ApplicationRelauncher::startOpenerAfterExit (temp / "x.deb"));
    }

    const auto opener = makeOpener (bin, temp / "unused.txt");
    ScopedPath path (bin);
    EXPECT_EQ (ApplicationRelauncher::findOpener(), opener);
}
