/*
 * Runs the application update from the version check to the finished package, against a test
 * server and with scripted answers in place of dialogs. A test first offers a package and queues
 * the answers, because the dialogs take them while messages are being pumped, then starts the
 * check and waits for a result it can observe. What would have been opened after quitting is
 * collected in a list. The tests then compare that list, the chosen folder, the prompts shown and,
 * in some cases, the requests the server received.
 */
#include "PostedMessages.h"
#include "update/HarlunUpdateService.h"
#include "UpdateTestSupport.h"

/** "Check New Version": the query, the question, the folder chooser, the download window,
    the unpacking and the hand-off to the relaunch, which the test records instead. */
class ApplicationUpdateFlow : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the server and the temporary folder used below come
        // from it.
        UpdateServiceTest::SetUp();
        service = std::make_unique<HarlunUpdateService> (server.settings());
        // Replaces the hand-off, so a finished update adds a path to the list instead of starting
        // the opener. The callback captures the fixture, which therefore has to outlive the
        // service.
        service->getApplicationUpdater().relaunch = [this] (const juce::File& f) { opened.add (f.getFullPathName()); };
        chosen = temp / "Downloads";
        chosen.createDirectory();
    }

    void TearDown() override
    {
        // The service goes before the base class tears down the server that the service was set up
        // to talk to.
        service.reset();
        UpdateServiceTest::TearDown();
    }

    void offer (const juce::String& filename, const juce::MemoryBlock& bytes, const juce::String& version = "1.10.2")
    {
        server.addResource ("harlun", "solvane", "osx", resource (version, bytes, filename));
    }

    // Queues the answer to the download question and, if wanted, the folder for the chooser.
    // Without a folder the chooser finds no answer waiting, which the tests use as a cancelled
    // chooser. Further yes or no answers must be queued after this call, in the order the
    // questions come.
    void answer (bool confirm, bool pickFolder)
    {
        prompts().okAnswers.push_back (confirm);
        if (pickFolder)
            prompts().fileAnswers.push_back (chosen);
    }

    // Waits until neither a check nor a download is running, for up to a minute. There is no
    // download thread if nothing was downloaded, so null counts as finished. Messages posted by
    // then are handled afterwards, since a thread can end before its last message has been
    // delivered.
    void settle()
    {
        auto& updater = service->getApplicationUpdater();
        EXPECT_TRUE (pumpUntil ([&updater]
        {
            auto* thread = updater.getDownloadThread();
            return ! updater.isChecking() && (thread == nullptr || ! thread->isRunning());
        }, 60000));
        handleWhatCameAndPosted();
    }

    ScriptedPrompts& prompts() { return ScriptedPrompts::current(); }

    std::unique_ptr<HarlunUpdateService> service;
    juce::File chosen;
    juce::StringArray opened;
};

TEST_F (ApplicationUpdateFlow, ASinglePackageLandsInTheChosenFolderAndIsOpenedAfterQuitting)
{
    const auto bytes = content (150000);
    offer ("Solvane-1.10.2.deb", bytes);
    answer (true, true);

    service->checkForNewApplicationVersion (true);
    // The hand-off comes after the file has been saved, so waiting for it is enough to inspect the
    // folder.
    ASSERT_TRUE (pumpUntil ([this] { return opened.size() > 0; }, 60000));

    const auto file = chosen.getChildFile ("Solvane-1.10.2.deb");
    EXPECT_EQ (opened, juce::StringArray (file.getFullPathName()));
    juce::MemoryBlock written;
    file.loadFileAsData (written);
    EXPECT_EQ (written, bytes);
    EXPECT_TRUE (prompts().wasShown ("Download Solvane version 1.10.2?"));
    EXPECT_TRUE (prompts().wasShown (HarlunLatestVersionCheckerAndUpdater::chooserTitle));
}

TEST_F (ApplicationUpdateFlow, AnUnpackedBundleStaysInTheFolderAndNothingIsOpened)
{
    offer ("Solvane-1.10.2.zip", TestZip::make ({ { "Solvane.app/", {}, TestZip::folder },
                                                  { "Solvane.app/Contents/MacOS/Solvane", "bin", TestZip::executable } }));
    answer (true, true);

    service->checkForNewApplicationVersion (true);
    // The folder exists before there is any certainty about its contents, so settle has to follow
    // before the files inside are checked.
    ASSERT_TRUE (pumpUntil ([this] { return chosen.getChildFile ("Solvane.app").isDirectory(); }, 60000));
    settle();

    EXPECT_TRUE (opened.isEmpty());
    EXPECT_TRUE (chosen.getChildFile ("Solvane-1.10.2.zip").existsAsFile());
    // The archive marks this entry as executable, and unpacking has to carry that over for the
    // application to start.
    EXPECT_TRUE (isExecutable (chosen.getChildFile ("Solvane.app/Contents/MacOS/Solvane")));
    EXPECT_FALSE (prompts().wasShown ("Installation Failed"));
}

TEST_F (ApplicationUpdateFlow, AnUnpackedItemReplacesOneOfItsNameOnlyWhenThePersonAgrees)
{
    // Has the same name as the item in the archive, which is what brings up the question about
    // replacing it.
    const auto old = chosen.getChildFile ("Solvane-1.10.2.pkg");
    old.replaceWithText ("old version");
    offer ("Solvane-1.10.2.zip", TestZip::make ({ { "Solvane-1.10.2.pkg", "new version" } }));

    // Kept: the old one stays, the person learns where the new one is, nothing is opened.
    answer (true, true);
    // Answers the second question, whether to replace the old version; the first answer, queued by
    // answer, agreed to the download.
    prompts().okAnswers.push_back (false);
    service->checkForNewApplicationVersion (true);
    ASSERT_TRUE (pumpUntil ([this] { return prompts().wasShown (HarlunLatestVersionCheckerAndUpdater::keptTitle); }, 60000));
    settle();

    // The refused item is kept under a numbered name, so both versions exist side by side.
    const auto beside = chosen.getChildFile ("Solvane-1.10.2(2).pkg");
    EXPECT_TRUE (prompts().wasShown (HarlunLatestVersionCheckerAndUpdater::replaceTitle));
    EXPECT_EQ (old.loadFileAsString(), "old version");
    EXPECT_EQ (beside.loadFileAsString(), "new version");
    EXPECT_TRUE (prompts().shown.back().message.contains (beside.getFullPathName()));
    EXPECT_TRUE (opened.isEmpty());

    // Replaced: the new one takes the old one's place and is opened after quitting.
    prompts().reset();
    // Removes the copy left by the first half; otherwise the count at the end would be three
    // instead of two.
    beside.deleteFile();
    answer (true, true);
    prompts().okAnswers.push_back (true); // the downloaded archive of the same name
    prompts().okAnswers.push_back (true); // the old version
    service->checkForNewApplicationVersion (true);
    ASSERT_TRUE (pumpUntil ([this] { return opened.size() > 0; }, 60000));

    EXPECT_EQ (opened, juce::StringArray (old.getFullPathName()));
    EXPECT_EQ (old.loadFileAsString(), "new version");
    // A third entry would mean that a temporary or numbered copy was left behind.
    EXPECT_EQ (chosen.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2) << "the archive and the new version";
}

TEST_F (ApplicationUpdateFlow, OutcomesThatDownloadNothing)
{
    struct Case
    {
        const char* name;
        juce::String version;
        bool confirm, pickFolder;
        const char* shownTitle;
        bool chooserShown;
    };
    // Answers are queued even where no question should use them. In "same version" both are ready,
    // so a download offered by mistake would go through and be noticed; in "declined" a folder is
    // waiting, yet the chooser must not appear.
    const Case cases[] = {
        { "same version", HarlunVersionInfo::currentApplicationVersion(), true, true, "No New Version Available", false },
        { "declined", "1.10.2", false, true, "Download Solvane version 1.10.2?", false },
        { "no folder chosen", "1.10.2", true, false, "Download Solvane version 1.10.2?", true },
    };

    for (auto& c : cases)
    {
        prompts().reset();
        // Requests are counted per case, so those of the previous round must not be included.
        server.clearRequests();
        offer ("Solvane.deb", content (100), c.version);
        answer (c.confirm, c.pickFolder);

        service->checkForNewApplicationVersion (true);
        settle();

        EXPECT_TRUE (prompts().wasShown (c.shownTitle)) << c.name;
        EXPECT_EQ (prompts().wasShown (HarlunLatestVersionCheckerAndUpdater::chooserTitle), c.chooserShown) << c.name;
        // An empty folder alone would not rule out a download that was thrown away, so the server
        // is asked as well.
        EXPECT_EQ (server.countRequests ("firmware/harlun/solvane/osx/" + c.version + "/binary"), 0) << c.name;
        EXPECT_TRUE (chosen.findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty()) << c.name;
    }

    // The prompts are reset in each round, so this count belongs to the last case alone.
    EXPECT_EQ (prompts().shown.size(), 2u) << "the question and the cancelled chooser, nothing further";
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (ApplicationUpdateFlow, ABadChecksumIsReportedAndNothingIsOpened)
{
    auto bad = resource ("1.10.2", content (1000), "Solvane-1.10.2.deb");
    // Only the stated checksum changes; the package itself arrives whole, so the comparison is
    // what has to stop the update.
    bad.checksum = juce::String::repeatedString ("0", 32);
    server.addResource ("harlun", "solvane", "osx", bad);
    answer (true, true);

    service->checkForNewApplicationVersion (false);
    ASSERT_TRUE (pumpUntil ([this] { return prompts().wasShown ("Installation Failed"); }, 60000));

    EXPECT_EQ (prompts().shown.back().message, HarlunUtils::badChecksumText);
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (ApplicationUpdateFlow, ASecondCheckWhileTheQueryRunsDoesNothing)
{
    // Offering the current version ends the check with a single box and no download, so a second
    // box could only come from a second check.
    offer ("Solvane.deb", content (100), HarlunVersionInfo::currentApplicationVersion());
    // Holds the first query open for half a second, so that the second call arrives while it is
    // still running.
    server.setLatestDelayMs (500);

    service->checkForNewApplicationVersion (true);
    service->checkForNewApplicationVersion (true);
    settle();

    EXPECT_EQ (server.countRequests ("firmware/harlun/solvane/osx/latest"), 1);
    EXPECT_EQ (prompts().shown.size(), 1u);
}

// Check New Version with an update service that cannot be asked as configured: the box names what is missing, as the
// log does, instead of asking the person to try again in a few minutes; a service that is configured but does not
// answer is still worth another try.
TEST_F (ApplicationUpdateFlow, AServiceThatIsNotConfiguredIsNamedAsTheCause)
{
    // Each case starts from the working server settings and spoils them through configure, then
    // names the exact title and message expected.
    struct Case
    {
        const char* name;
        std::function<void (UpdateServiceSettings&)> configure;
        const char* title;
        juce::String message;
    };
    const juce::String elsewhere ("You can download the latest version of Solvane from the Harlun website.");
    // Where the person sets it up: the application's settings file, or the environment.
    const auto settingsFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Solvane.settings");
    const juce::String where ("Set UpdateServiceAddress, UpdateServiceClientId and UpdateServiceClientKey in \"" + settingsFile.getFullPathName()
                              + "\" (or the environment variables SOLVANE_UPDATE_ADDRESS, SOLVANE_UPDATE_CLIENT_ID and "
                                "SOLVANE_UPDATE_CLIENT_KEY), then start Solvane again.\n\n");
    // The first four cases break the configuration itself and expect the box to name the fault and
    // the place to correct it. The fourth also sets a settings file of its own, and the message
    // must name that file instead of the default one. The last case keeps a valid configuration
    // but adds "/gone" to the address, so the query is made and fails, which leads to the advice
    // to try again.
    const Case cases[] = {
        { "no address", [] (UpdateServiceSettings& s) { s.address = {}; }, "Update Service Not Configured",
          "Solvane cannot ask the update service: no update service address is configured.\n\n" + where + elsewhere },
        { "plain http", [] (UpdateServiceSettings& s) { s.address = "http://updates.example.com/api/v2"; },
          "Update Service Not Configured", "Solvane cannot ask the update service: the update service address must use https.\n\n" + where + elsewhere },
        { "no client", [] (UpdateServiceSettings& s) { s.clientId = {}; }, "Update Service Not Configured",
          "Solvane cannot ask the update service: no update service client identifier is configured.\n\n" + where + elsewhere },
        { "no key, read from another settings file",
          [] (UpdateServiceSettings& s) { s.clientKey = {}; s.settingsFile = juce::File ("/etc/solvane/site.settings"); },
          "Update Service Not Configured",
          "Solvane cannot ask the update service: the update service client key is missing or not hexadecimal.\n\n"
          "Set UpdateServiceAddress, UpdateServiceClientId and UpdateServiceClientKey in \"/etc/solvane/site.settings\" (or the "
          "environment variables SOLVANE_UPDATE_ADDRESS, SOLVANE_UPDATE_CLIENT_ID and SOLVANE_UPDATE_CLIENT_KEY), then start "
          "Solvane again.\n\n" + elsewhere },
        { "not answering", [this] (UpdateServiceSettings& s) { s.address = server.settings().address + "/gone"; },
          "Update Server Communication Error", "Failed to communicate with the Solvane update server.\nPlease try again in a few minutes.\n\n"
                                              "If this problem persists you can download the latest version of Solvane from the Harlun website" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        prompts().reset();
        // A fresh copy for each case, so that one case's change does not carry over into the next.
        auto settings = server.settings();
        settings.website = {};
        c.configure (settings);
        // This service replaces the one from SetUp and does not have its relaunch callback. That
        // is enough here, because no package is offered and each case ends at its message box.
        service = std::make_unique<HarlunUpdateService> (settings);

        service->checkForNewApplicationVersion (true);
        ASSERT_TRUE (pumpUntil ([this] { return ! prompts().shown.empty(); }, 60000));
        // The wait above ends at the first box; settling lets a second one appear, so that the
        // count of one means something.
        settle();
        ASSERT_EQ (prompts().shown.size(), 1u);
        EXPECT_EQ (prompts().shown[0].title, juce::String (c.title));
        EXPECT_EQ (prompts().shown[0].message, c.message);
    }
}
