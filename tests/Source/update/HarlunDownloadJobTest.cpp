#include "update/HarlunDownloadJob.h"
#include "UpdateTestSupport.h"

using Kind = HarlunDownloadJob::Kind;

namespace
{
juce::MemoryBlock textBlock (const juce::String& s)
{
    return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8());
}
} // namespace

/** An application package served under a file name, downloaded into a chosen folder
    that sits inside a parent the test watches for stray files. */
class HarlunDownloadJobTest : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        chosen = temp / "Chosen";
        chosen.createDirectory();
    }

    /** A download into the chosen folder; by default the person has agreed to replace a file of its name. */
    juce::Result install (const juce::String& filename, const juce::MemoryBlock& bytes, HarlunDownloadJob*& jobOut,
                          int cancelAfter = -1, bool mayReplace = true)
    {
        server.addResource ("harlun", "solvane", "osx", resource ("1.10.2", bytes, filename));
        auto record = loggedInRecord ("solvane", "osx");
        job = std::make_unique<HarlunDownloadJob> (Kind::application, record, chosen, mayReplace);
        jobOut = job.get();
        ScriptedProgress progress (cancelAfter);
        return job->perform (progress);
    }

    /** Everything in the temp folder outside the chosen folder. */
    juce::StringArray strays() const
    {
        juce::StringArray names;
        for (auto& f : temp.get().findChildFiles (juce::File::findFilesAndDirectories, false))
            if (f != chosen)
                names.add (f.getFileName());
        return names;
    }

    juce::File chosen;
    std::unique_ptr<HarlunDownloadJob> job;
};

TEST_F (HarlunDownloadJobTest, APlainFileLandsInTheChosenFolder)
{
    HarlunDownloadJob* j = nullptr;
    for (auto name : { "Solvane-1.10.2.deb", "Solvane-1.10.2.ZIP" }) // capital ZIP is not unpacked
    {
        const auto result = install (name, textBlock ("package"), j);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (j->resultPath, chosen.getChildFile (name).getFullPathName());
        EXPECT_EQ (chosen.getChildFile (name).loadFileAsString(), "package");
    }
}

TEST_F (HarlunDownloadJobTest, AZipIsUnpackedAndItsFirstItemMovedIn)
{
    const auto bundle = TestZip::make ({
        { "Solvane.app/", {}, TestZip::folder },
        { "Solvane.app/Contents/MacOS/Solvane", "binary", TestZip::executable },
        { "Solvane.app/Contents/Info.plist", "plist" },
        { "Solvane.app/Contents/Tools/", {}, TestZip::folder | 0100 },
    });

    // A leftover unpack folder makes the job use the next free name.
    const auto leftover = chosen.getChildFile ("Chosen_download");
    leftover.createDirectory();

    HarlunDownloadJob* j = nullptr;
    const auto result = install ("Solvane-1.10.2.zip", bundle, j);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    const auto app = chosen.getChildFile ("Solvane.app");
    EXPECT_EQ (j->resultPath, app.getFullPathName());
    EXPECT_TRUE (app.isDirectory());
    EXPECT_EQ (app.getChildFile ("Contents/MacOS/Solvane").loadFileAsString(), "binary");
    EXPECT_TRUE (isExecutable (app.getChildFile ("Contents/MacOS/Solvane")));
    EXPECT_FALSE (isExecutable (app.getChildFile ("Contents/Info.plist")));
    EXPECT_TRUE (chosen.getChildFile ("Solvane-1.10.2.zip").existsAsFile()); // the archive stays
    EXPECT_TRUE (leftover.isDirectory());
    EXPECT_FALSE (chosen.getChildFile ("Chosen_download(2)").exists());
    EXPECT_TRUE (strays().isEmpty());
}

TEST_F (HarlunDownloadJobTest, AZipOfOneFileGivesThatFile)
{
    HarlunDownloadJob* j = nullptr;
    const auto result = install ("pkg.zip", TestZip::make ({ { "Solvane-1.10.2.pkg", "installer" } }), j);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (j->resultPath, chosen.getChildFile ("Solvane-1.10.2.pkg").getFullPathName());
    EXPECT_EQ (chosen.getChildFile ("Solvane-1.10.2.pkg").loadFileAsString(), "installer");
}

TEST_F (HarlunDownloadJobTest, BadArchivesFailWithTheirTexts)
{
    struct Case { const char* name; juce::MemoryBlock bytes; juce::String error; };
    const Case cases[] = {
        { "no entries", TestZip::make ({}), "The downloaded file was not a valid Solvane file!" },
        { "not a zip", textBlock ("plain text"), "The downloaded file was not a valid Solvane file!" },
    };

    for (auto& c : cases)
    {
        HarlunDownloadJob* j = nullptr;
        const auto result = install ("pkg.zip", c.bytes, j);
        EXPECT_EQ (result.getErrorMessage(), c.error) << c.name;
        EXPECT_TRUE (j->resultPath.isEmpty()) << c.name;
    }
}

TEST_F (HarlunDownloadJobTest, AnUnpackedItemNeverReplacesOneOfItsNameUnasked)
{
    struct Case { const char* name; bool folder; const char* beside; };
    const Case cases[] = {
        { "Tool", true, "Tool(2)" },                         // a folder with content
        { "Solvane.AppImage", false, "Solvane(2).AppImage" }, // a file
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto old = chosen.getChildFile (c.name);
        if (c.folder)
        {
            old.createDirectory();
            old.getChildFile ("keep.txt").replaceWithText ("mine");
        }
        else
        {
            old.replaceWithText ("mine");
        }

        HarlunDownloadJob* j = nullptr;
        const auto result = install ("pkg.zip", TestZip::make ({ { c.name, "new" } }), j);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        EXPECT_EQ ((c.folder ? old.getChildFile ("keep.txt") : old).loadFileAsString(), "mine");
        EXPECT_EQ (j->itemInTheWay, old.getFullPathName());
        EXPECT_EQ (j->resultPath, chosen.getChildFile (c.beside).getFullPathName());
        EXPECT_EQ (chosen.getChildFile (c.beside).loadFileAsString(), "new");

        // Once the person agreed, the new item takes the old one's place and nothing else stays.
        ASSERT_TRUE (HarlunDownloadJob::replaceExisting (chosen.getChildFile (c.beside), old).wasOk());
        EXPECT_EQ (old.loadFileAsString(), "new");
        EXPECT_EQ (chosen.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2) << "the item and pkg.zip";
        old.deleteRecursively();
    }

    // Nothing in the way: nothing is named.
    HarlunDownloadJob* j = nullptr;
    ASSERT_TRUE (install ("pkg.zip", TestZip::make ({ { "Fresh", "new" } }), j).wasOk());
    EXPECT_TRUE (j->itemInTheWay.isEmpty());
    EXPECT_EQ (j->resultPath, chosen.getChildFile ("Fresh").getFullPathName());
}

TEST_F (HarlunDownloadJobTest, NamesFromTheServerNeverReachOutsideTheFolder)
{
    const char* fileNames[] = { "../escape.bin", "sub/escape.bin", "/tmp/escape.bin", "..", ".", "", "a\\b.bin" };
    HarlunDownloadJob* j = nullptr;

    for (auto name : fileNames)
    {
        server.clearRequests();
        const auto result = install (name, textBlock ("x"), j);
        EXPECT_TRUE (result.failed()) << name;
        EXPECT_EQ (server.countRequests ("firmware/harlun/solvane/osx/1.10.2/binary"), 0) << name;
    }

    struct Entry { const char* name; TestZip::Entry entry; };
    const Entry entries[] = {
        { "parent", { "../escape.txt", "x" } },
        { "absolute", { "/tmp/escape.txt", "x" } },
        { "nested parent", { "a/../../escape.txt", "x" } },
        { "link out", { "link", "/etc", TestZip::link } },
        { "link up", { "link", "../..", TestZip::link } },
    };

    for (auto& e : entries)
    {
        const auto result = install ("pkg.zip", TestZip::make ({ { "ok.txt", "fine" }, e.entry }), j);
        EXPECT_TRUE (result.getErrorMessage().contains ("outside")) << e.name << ": " << result.getErrorMessage();
        EXPECT_FALSE (chosen.getChildFile ("ok.txt").exists()) << e.name << ": refused whole";
    }

    EXPECT_TRUE (strays().isEmpty()) << strays().joinIntoString (", ");

    // A link in place of the download would carry it elsewhere.
    const auto elsewhere = temp / "elsewhere.bin";
    elsewhere.createSymbolicLink (chosen.getChildFile ("linked.bin"), true);
    EXPECT_TRUE (install ("linked.bin", textBlock ("x"), j).failed());
    EXPECT_FALSE (elsewhere.exists());
}

TEST_F (HarlunDownloadJobTest, ACancelOrABadChecksumInstallsNothing)
{
    HarlunDownloadJob* j = nullptr;
    const auto bundle = TestZip::make ({ { "big.bin", juce::String::repeatedString ("0123456789", 40000) } });

    EXPECT_EQ (install ("pkg.zip", bundle, j, 2).getErrorMessage(), "Unknown Error");
    EXPECT_TRUE (j->resultPath.isEmpty());
    EXPECT_FALSE (chosen.getChildFile ("big.bin").exists());

    auto wrong = resource ("1.10.2", bundle, "pkg.zip");
    wrong.checksum = juce::String::repeatedString ("0", 32);
    server.addResource ("harlun", "solvane", "osx", wrong);
    auto record = loggedInRecord ("solvane", "osx");
    HarlunDownloadJob badSum (Kind::application, record, chosen);
    ScriptedProgress progress;
    EXPECT_EQ (badSum.perform (progress).getErrorMessage(), HarlunUtils::badChecksumText);
    EXPECT_TRUE (badSum.resultPath.isEmpty());
    EXPECT_FALSE (chosen.getChildFile ("big.bin").exists());
}

TEST_F (HarlunDownloadJobTest, FirmwareGoesToTheTargetFileWithResultCodeOne)
{
    const auto bytes = content (5000);
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", bytes, "../../weird.zip"));
    auto record = loggedInRecord ("petrel", "petrel");

    const auto target = temp / "fw.bin";
    HarlunDownloadJob firmware (Kind::firmware, record, target);
    ScriptedProgress progress;
    const auto result = firmware.perform (progress);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (firmware.resultCode, 1);
    EXPECT_EQ (firmware.resultPath, target.getFullPathName());
    juce::MemoryBlock written;
    target.loadFileAsData (written);
    EXPECT_EQ (written, bytes);
}

TEST_F (HarlunDownloadJobTest, AFileOfTheSameNameIsReplacedOnlyWhenThePersonAgreed)
{
    const auto existing = chosen.getChildFile ("Solvane-1.10.2.deb");
    existing.replaceWithText ("mine");

    HarlunDownloadJob* j = nullptr;
    auto result = install ("Solvane-1.10.2.deb", textBlock ("package"), j, -1, false);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith (HarlunUtils::fileInTheWayText));
    EXPECT_EQ (existing.loadFileAsString(), "mine");
    EXPECT_EQ (chosen.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);

    result = install ("Solvane-1.10.2.deb", textBlock ("package"), j, -1, true);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (existing.loadFileAsString(), "package");
}

TEST_F (HarlunDownloadJobTest, AnArchiveThatUnpacksBeyondTheLimitIsStoppedAndRemoved)
{
    auto settings = server.settings();
    settings.maxDownloadBytes = 4000;
    HarlunUtils::setSettings (settings);
    // The download itself is bounded by the size the service states, not by the setting.

    const auto as = juce::String::repeatedString ("a", 50000);
    const auto half = juce::String::repeatedString ("b", 2500);

    struct Case { const char* name; std::vector<TestZip::Entry> entries; bool refused; };
    const std::vector<Case> cases {
        { "declares more", { { "Tool", juce::String::repeatedString ("a", 5000) } }, true },
        // Small declared sizes, inflating far beyond them: what is written counts.
        { "declares less", { { "Tool", as, 0100644, true, 100 } }, true },
        { "entries together", { { "Tool/", {}, TestZip::folder }, { "Tool/a", half, 0100644, true, 10 },
                                { "Tool/b", half, 0100644, true, 10 } }, true },
        { "within the limit", { { "Tool", juce::String::repeatedString ("c", 4000), 0100644, true, 4000 } }, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HarlunDownloadJob* j = nullptr;
        const auto result = install ("pkg.zip", TestZip::make (c.entries), j);

        if (c.refused)
        {
            EXPECT_EQ (result.getErrorMessage(), HarlunDownloadJob::tooLargeArchiveText);
            EXPECT_TRUE (j->resultPath.isEmpty());
            // Only the downloaded archive stays: what was unpacked is gone.
            EXPECT_EQ (chosen.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
            EXPECT_TRUE (chosen.getChildFile ("pkg.zip").existsAsFile());
        }
        else
        {
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (chosen.getChildFile ("Tool").getSize(), 4000);
            chosen.getChildFile ("Tool").deleteFile();
        }
    }

    EXPECT_TRUE (strays().isEmpty());
}

TEST_F (HarlunDownloadJobTest, LinkTargetsAreReadOnlyAsFarAsAPathCanBeLong)
{
    // A link entry that states no size and inflates to megabytes is refused, not read into memory whole.
    const auto huge = juce::String::repeatedString ("x", 3000000);
    HarlunDownloadJob* j = nullptr;
    const auto result = install ("pkg.zip", TestZip::make ({ { "ok.txt", "fine" }, { "link", huge, TestZip::link, true, 0 } }), j);
    EXPECT_TRUE (result.getErrorMessage().contains ("outside")) << result.getErrorMessage();
    EXPECT_FALSE (chosen.getChildFile ("ok.txt").exists());

    // A plain link within the archive is made as it was packed.
    const auto packed = TestZip::make ({ { "Tool/", {}, TestZip::folder }, { "Tool/real", "data" }, { "Tool/alias", "real", TestZip::link } });
    ASSERT_TRUE (install ("pkg.zip", packed, j).wasOk());
    const auto alias = chosen.getChildFile ("Tool/alias");
    EXPECT_TRUE (alias.isSymbolicLink());
    EXPECT_EQ (alias.getNativeLinkedTarget(), "real");
    EXPECT_EQ (alias.loadFileAsString(), "data");
}
