/*
 * Drives a firmware upgrade from the request through the question and the download to the
 * callback, with scripted prompts instead of windows and a local server that can fail on demand.
 * Each test registers a resource, queues an answer, starts the upgrade and pumps messages until
 * the callback or an alert arrives. The rule checked throughout is that every request ends in
 * exactly one callback: 1 with a file on success, 0 otherwise.
 */
#include "PostedMessages.h"
#include "update/HarlunUpdateService.h"
#include "UpdateTestSupport.h"

/** The Upgrade hand-off: the hub's request, the question, the download window and the callback. */
class FirmwareUpdateFlow : public UpdateServiceTest
{
protected:
    struct Outcome
    {
        int calls = 0;
        // Stays at -1 until the callback has run, so a reported 0 can't be mistaken for silence.
        int result = -1;
        juce::String file;
    };

    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        service = std::make_unique<HarlunUpdateService> (server.settings());
    }

    void TearDown() override
    {
        // The service is destroyed before the file is deleted and before the base class takes its
        // turn. The file handed over remains on disk after the callback, so the fixture removes
        // it.
        service.reset();
        if (outcome.file.isNotEmpty())
            juce::File (outcome.file).deleteFile();
        UpdateServiceTest::TearDown();
    }

    void upgrade (const juce::String& version, bool report = true, Outcome* into = nullptr)
    {
        // The callback writes through this pointer when the download ends, long after this method
        // has returned, so the target must live until then.
        auto* o = into != nullptr ? into : &outcome;
        service->downloadFirmware ([o] (int result, juce::String file)
        {
            ++o->calls;
            o->result = result;
            o->file = file;
        },
        "Petrel", "Petrel", version, report);
    }

    /** Waits until the query and any download have ended and their messages are through. */
    void settle()
    {
        auto& downloader = service->getFirmwareDownloader();
        // Ended means that no version query is running and that the download thread is gone or has
        // stopped. The messages they posted may still be queued at that moment, so one more round
        // handles them before a test reads the outcome.
        EXPECT_TRUE (pumpUntil ([&downloader]
        {
            auto* thread = downloader.getDownloadThread();
            return ! downloader.isChecking() && (thread == nullptr || ! thread->isRunning());
        }, 60000));
        handleWhatCameAndPosted();
    }

    ScriptedPrompts& prompts() { return ScriptedPrompts::current(); }

    std::unique_ptr<HarlunUpdateService> service;
    Outcome outcome;
};

TEST_F (FirmwareUpdateFlow, ConfirmedFirmwareIsDownloadedVerifiedAndHandedOver)
{
    const auto bytes = content (300000);
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", bytes));
    prompts().okAnswers.push_back (true);

    // The leading "v" must not disturb the comparison: "v1.4.0" is older than 1.5.0, so the
    // question appears.
    upgrade ("v1.4.0");
    ASSERT_TRUE (pumpUntil ([this] { return outcome.calls > 0; }, 60000));

    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.result, 1);
    const juce::File file (outcome.file);
    EXPECT_EQ (file.getFileExtension(), ".bin");
    EXPECT_TRUE (file.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));
    juce::MemoryBlock written;
    // Compares the whole content, so a file that was cut short or altered would fail here.
    file.loadFileAsData (written);
    EXPECT_EQ (written, bytes);
    EXPECT_TRUE (prompts().wasShown ("Download Petrel Firmware version 1.5.0?"));
    // The finished thread is released too, not just stopped.
    EXPECT_EQ (service->getFirmwareDownloader().getDownloadThread(), nullptr);
}

TEST_F (FirmwareUpdateFlow, OutcomesThatDownloadNothing)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (64)));
    // This resource has an empty file name, so there is a newer version but nothing to download.
    // The last part of the test uses it.
    auto noFile = resource ("3.0.0", content (64), {});
    server.addResource ("harlun", "gannet", "petrel", noFile);

    struct Case
    {
        const char* name;
        const char* version;
        bool answer;
        bool report;
        bool reachable;
        const char* shownTitle; // nullptr: nothing shown at all
        const char* shownText;
    };
    const Case cases[] = {
        { "declined", "1.4.0", false, true, true, "Download Petrel Firmware version 1.5.0?", nullptr },
        { "up to date", "v1.5.0", true, true, true, "No New Version Available", "Your Petrel Firmware version is up to date." },
        { "up to date, quietly", "1.5.0", true, false, true, nullptr, nullptr },
        { "unreachable", "1.4.0", true, true, false, "Update Server Communication Error", nullptr },
    };

    for (auto& c : cases)
    {
        // An answer queued for a case that asks no question stays unused, and without this reset
        // the next case would take it.
        prompts().reset();
        outcome = {};
        server.clearRequests();
        // Clears the login left by the case before, so that each case starts without a token.
        HarlunUtils::setToken ({});
        auto settings = server.settings();
        // Port 1 on the local machine stands for a server that can't be reached.
        if (! c.reachable)
            settings.address = "http://127.0.0.1:1/api/v2";
        HarlunUtils::setSettings (settings);
        prompts().okAnswers.push_back (c.answer);

        upgrade (c.version, c.report);
        settle();

        // Every request ends in one call, so the caller can offer the action again.
        EXPECT_EQ (outcome.calls, 1) << c.name;
        EXPECT_EQ (outcome.result, 0) << c.name;
        EXPECT_TRUE (outcome.file.isEmpty()) << c.name;
        EXPECT_EQ (server.countRequests ("firmware/harlun/petrel/petrel/1.5.0/binary"), 0) << c.name;
        // A quiet check must show nothing at all, so the list itself has to be empty; the other
        // cases look for their title.
        if (c.shownTitle == nullptr)
            EXPECT_TRUE (prompts().shown.empty()) << c.name;
        else
            EXPECT_TRUE (prompts().wasShown (c.shownTitle)) << c.name;
        if (c.shownText != nullptr && ! prompts().shown.empty())
            EXPECT_EQ (prompts().shown.back().message, c.shownText) << c.name;
    }

    prompts().reset();
    // The last case pointed the settings at the unreachable address, so they are set back first.
    HarlunUtils::setSettings (server.settings());
    outcome = {};
    // Version 3.0.0 is newer than 1.0.0, so it is the missing file name and not the version that
    // leads to the message below.
    service->downloadFirmware ([this] (int result, juce::String) { ++outcome.calls; outcome.result = result; },
                               "Petrel", "Gannet", "1.0.0", true);
    settle();
    EXPECT_TRUE (prompts().wasShown ("Failed to find any new downloads"));
    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.result, 0);
}

TEST_F (FirmwareUpdateFlow, FailedDownloadsEndInAnAlertAndAFailedCallback)
{
    using DF = FakeUpdateServer::DownloadFault;
    auto badSum = resource ("1.5.0", content (5000));
    // Gives 32 hex digits, the length of a real MD5, so the check fails on the value and not on
    // the format.
    badSum.checksum = juce::String::repeatedString ("ab", 16);

    // The controller the download was for is named, with the cause and what became of the controller.
    struct Case { const char* name; FakeUpdateServer::Resource r; DF fault; juce::String message; };
    const Case cases[] = {
        { "bad checksum", badSum, DF::none,
          "The Petrel on port \"PETREL\":\nThe firmware download failed: bad checksum. Nothing was sent to the controller." },
        { "short body", resource ("1.5.0", content (5000)), DF::shortBody,
          "The Petrel on port \"PETREL\":\nThe firmware download failed: "
              + juce::String (ferrocast::thirdpartycomponents::RestRequest::incompleteText) + ". Nothing was sent to the controller." },
    };

    for (auto& c : cases)
    {
        prompts().reset();
        outcome = {};
        // Replaces the resource of the case before. The short body case thus has a correct
        // checksum again, and only its length is wrong: 5000 bytes announced, 2500 sent.
        server.addResource ("harlun", "petrel", "petrel", c.r);
        server.setDownloadFault (c.fault);
        prompts().okAnswers.push_back (true);

        // The text given first must open the alert, so that someone with several controllers can
        // tell which one it concerns.
        service->downloadFirmwareFor ("The Petrel on port \"PETREL\"", [this] (int result, juce::String file)
        {
            ++outcome.calls;
            outcome.result = result;
            outcome.file = file;
        },
        "Petrel", "Petrel", "1.4.0", true);
        ASSERT_TRUE (pumpUntil ([this] { return prompts().wasShown ("Installation Failed"); }, 60000)) << c.name;
        EXPECT_EQ (prompts().shown.back().message, c.message) << c.name;
        // An alert doesn't replace the callback: a failed download still reports once, with 0.
        EXPECT_EQ (outcome.calls, 1) << c.name;
        EXPECT_EQ (outcome.result, 0) << c.name;
    }
}

TEST_F (FirmwareUpdateFlow, CancelStopsAStalledDownload)
{
    HarlunUtils::setSettings (server.settings (30000)); // only the Cancel can end it in time
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (100000)));
    server.setDownloadFault (FakeUpdateServer::DownloadFault::stall);
    prompts().okAnswers.push_back (true);

    upgrade ("1.4.0");
    auto& downloader = service->getFirmwareDownloader();
    // Waits until the server has the binary request, so the cancel meets a running transfer and
    // not the version query before it.
    ASSERT_TRUE (pumpUntil ([&] { return server.countRequests ("firmware/harlun/petrel/petrel/1.5.0/binary") > 0; }, 60000));
    ASSERT_NE (downloader.getDownloadThread(), nullptr);

    const auto start = juce::Time::getMillisecondCounter();
    downloader.getDownloadThread()->cancel();
    ASSERT_TRUE (pumpUntil ([this] { return prompts().wasShown ("Installation Failed"); }, 60000));

    // Five seconds is well below both the 20 seconds for which the server holds the connection and
    // the client's 30, so only the cancel can explain an end this early.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u);
    EXPECT_EQ (prompts().shown.back().message, "The firmware download was cancelled. Nothing was sent to the controller.");
    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.result, 0);
}

TEST_F (FirmwareUpdateFlow, ASecondPressWhileTheFirstRunsIsAnsweredAtOnceAndFetchesNothing)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (1000)));
    // Holds back the version reply for half a second, so the second press surely comes while the
    // first query is still open.
    server.setLatestDelayMs (500);
    prompts().okAnswers.push_back (true);

    Outcome second;
    upgrade ("1.4.0");
    upgrade ("1.4.0", true, &second);
    ASSERT_TRUE (pumpUntil ([this] { return outcome.calls > 0; }, 60000));
    // The second callback writes to a local variable, so everything has to be through before the
    // test ends.
    settle();

    EXPECT_EQ (outcome.calls, 1);
    EXPECT_EQ (outcome.result, 1);
    EXPECT_EQ (second.calls, 1);
    EXPECT_EQ (second.result, 0);
    // One query for two presses shows that the second was turned away before it reached the
    // server, while the first still finished with its file.
    EXPECT_EQ (server.countRequests ("firmware/harlun/petrel/petrel/latest"), 1);
}
