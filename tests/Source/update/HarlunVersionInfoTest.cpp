/*
 * Checks how version texts are compared and unpacked, and how the latest release is looked up on a
 * fake update server. The comparison tests need no server, while the fetch tests register
 * resources, call the static fetch functions and count the requests that arrived. The fetches
 * share one login token kept by HarlunUtils, so the order of calls and token resets decides how
 * many logins are seen.
 */
#include "update/HarlunVersionInfo.h"
#include "UpdateTestSupport.h"

TEST (HarlunVersionCompare, NumericOverTheFirstThreeFields)
{
    struct Case { const char* latest; const char* current; bool newer; };
    const Case cases[] = {
        { "1.10.2", "1.10.1", true },
        { "1.11.0", "1.10.1", true },
        { "2.0.0", "1.10.1", true },
        { "1.10.1", "1.10.1", false },
        { "1.9.9", "1.10.1", false },
        { "1.10.0", "1.10.1", false },
        { "0.99.99", "1.10.1", false },
        { "1.10", "1.10.1", false },    // the missing third field reads as 0
        { "1.10.1.7", "1.10.1", false }, // a fourth field does not count
        { "1.4.1", "1.4.0", true },
        { "1.4.0", "1.4.0", false },
        { "0.0.1", "", true },          // no device version compares like 0.0.0
    };

    for (auto& c : cases)
        EXPECT_EQ (HarlunVersionInfo::isNewer (c.latest, c.current), c.newer) << c.latest << " vs " << c.current;

    // The record is measured against the running application's version, so the first check holds
    // only while that version is below 1.10.2.
    HarlunVersionInfo info;
    info.versionString = "1.10.2";
    EXPECT_TRUE (info.isNewerVersionThanCurrent());
    info.versionString = HarlunVersionInfo::currentApplicationVersion();
    EXPECT_FALSE (info.isNewerVersionThanCurrent());
}

TEST (HarlunVersionCompare, PackedVersionsReadAsDottedText)
{
    // Each field takes one byte, highest first: 0x020a0b splits into 02, 0a and 0b and reads
    // 2.10.11 in decimal.
    EXPECT_EQ (HarlunVersionInfo::versionTextFromPacked (0x010400), "1.4.0");
    EXPECT_EQ (HarlunVersionInfo::versionTextFromPacked (0x020a0b), "2.10.11");
    EXPECT_EQ (HarlunVersionInfo::versionTextFromPacked (-1), "");
}

class HarlunVersionFetch : public UpdateServiceTest
{
};

TEST_F (HarlunVersionFetch, LogsInOnceAndQueriesLowerCasedPieces)
{
    // The stored pieces are lower case, so the mixed-case arguments below match only if the client
    // lowers them before it builds the path.
    server.addResource ("harlun", "plover", "harlun plover", resource ("2.1.0", content (64)));
    server.addResource ("harlun", "solvane", "osx", resource ("1.10.2", content (64), "Solvane-1.10.2.zip"));

    const auto plover = HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("HARLUN PLOVER", "Plover");
    const auto app = HarlunVersionInfo::fetchLatestCCFromUpdateServer();

    ASSERT_NE (plover, nullptr);
    ASSERT_NE (app, nullptr);
    EXPECT_EQ (plover->versionString, "2.1.0");
    EXPECT_EQ (plover->releaseNotes, "Fixes for 2.1.0");
    EXPECT_EQ (plover->resource.platform, "harlun plover");
    EXPECT_EQ (app->resource.filename, "Solvane-1.10.2.zip");
    EXPECT_TRUE (app->isNewerVersionThanCurrent());
    EXPECT_EQ (server.countLogins(), 2); // one login of two requests, shared by both queries
    EXPECT_EQ (server.countRequests ("firmware/harlun/plover/harlun plover/latest"), 1);
    EXPECT_EQ (server.countRequests ("firmware/harlun/solvane/osx/latest"), 1);
}

TEST_F (HarlunVersionFetch, NothingKnownGivesNoRecordAndAFailedLoginIsRetried)
{
    // The resource exists but states no version, which must give the same null as an unknown one.
    auto empty = resource ({}, content (4));
    server.addResource ("harlun", "gannet", "gannet", empty);

    EXPECT_EQ (HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("Gannet", "Gannet"), nullptr);
    EXPECT_EQ (HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("Nothing", "Here"), nullptr);

    // Without this the token from the two lookups above would be reused and the login fault would
    // never come into play.
    HarlunUtils::setToken ({});
    server.setLoginFault (FakeUpdateServer::LoginFault::wrongProof);
    server.clearRequests();
    EXPECT_EQ (HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("Gannet", "Gannet"), nullptr);
    EXPECT_EQ (HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("Gannet", "Gannet"), nullptr);
    EXPECT_EQ (server.countLogins(), 2);
    EXPECT_EQ (server.countRequests ("firmware"), 0);
    EXPECT_TRUE (HarlunUtils::getToken().isEmpty());
}

TEST_F (HarlunVersionFetch, ConcurrentChecksShareTheToken)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (64)));

    std::atomic<int> found { 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back ([&found]
        {
            if (HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer ("Petrel", "Petrel") != nullptr)
                ++found;
        });
    // The threads hold a reference to found, so they must end before it is read or goes out of
    // scope.
    for (auto& t : threads)
        t.join();

    EXPECT_EQ (found.load(), 4);
    EXPECT_EQ (HarlunUtils::getToken(), FakeUpdateServer::token);
}
