#include "update/HarlunUtils.h"
#include "UpdateTestSupport.h"

#include <juce_cryptography/juce_cryptography.h>

using Fault = FakeUpdateServer::LoginFault;
using ferrocast::thirdpartycomponents::RestRequest;

TEST (HarlunHex, DecodesPairsAndNeverWritesPastTheBuffer)
{
    struct Case { const char* hex; std::vector<int> bytes; };
    const Case cases[] = {
        { "0a1B", { 0x0a, 0x1b } },
        { "abc", { 0xab, 0x0c } },  // a lone last digit makes a byte of its own
        { "zz01", { 0x00, 0x01 } }, // no digit at all reads as 0
        { "1g", { 0x01 } },         // a pair stops at its first non-hex character
        { "", {} },
    };

    for (auto& c : cases)
    {
        char out[8] = {};
        const auto n = HarlunUtils::hex2bin (c.hex, out, sizeof (out));
        ASSERT_EQ (n, c.bytes.size()) << c.hex;
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ ((int) (juce::uint8) out[i], c.bytes[i]) << c.hex << " byte " << i;
    }

    char guarded[4] = { 0, 0, 0x55, 0x55 };
    EXPECT_EQ (HarlunUtils::hex2bin ("0102030405", guarded, 2), 2u);
    EXPECT_EQ (guarded[2], 0x55);

    // An odd joined text still hashes exactly the bytes it stands for.
    EXPECT_EQ (HarlunUtils::loginDigest ("ab", "c"), juce::SHA256 ("\xab\x0c", 2).toHexString());
}

TEST (HarlunSettings, ValidationAcceptsOnlySafeCompleteSettings)
{
    const auto valid = [] (const char* address, const char* id, const char* key)
    {
        UpdateServiceSettings s;
        s.address = address;
        s.clientId = id;
        s.clientKey = key;
        return s.validate().wasOk();
    };

    EXPECT_TRUE (valid ("https://updates.example/api/v2", "id", "00ff"));
    EXPECT_TRUE (valid ("http://127.0.0.1:8080/api/v2", "id", "00ff"));
    EXPECT_TRUE (valid ("http://localhost/api/v2", "id", "00ff"));
    EXPECT_FALSE (valid ("http://updates.example/api/v2", "id", "00ff")); // token in clear
    EXPECT_FALSE (valid ("ftp://updates.example/api/v2", "id", "00ff"));
    EXPECT_FALSE (valid ("", "id", "00ff"));
    EXPECT_FALSE (valid ("https://updates.example/api/v2", "", "00ff"));
    EXPECT_FALSE (valid ("https://updates.example/api/v2", "id", "0ff"));
    EXPECT_FALSE (valid ("https://updates.example/api/v2", "id", "xyz0"));

    UpdateServiceSettings s;
    s.address = "https://updates.example/api/v2";
    s.clientId = "id";
    s.clientKey = "not hex but secret";
    EXPECT_FALSE (s.validate().getErrorMessage().contains ("secret"));
}

TEST (HarlunSettings, PlainHttpOnlyToTheLoopbackHostTheRequestReallyGoesTo)
{
    struct Case { const char* address; const char* host; bool acceptable; };
    const Case cases[] = {
        { "http://127.0.0.1:8080/api/v2", "127.0.0.1", true },
        { "http://localhost/api/v2", "localhost", true },
        { "http://[::1]:8080/api/v2", "[::1]", true },
        { "http://[::1]/api/v2", "[::1]", true },
        { "HTTP://LOCALHOST/api/v2", "localhost", true },
        { "http://user:pw@127.0.0.1/api/v2", "127.0.0.1", true },
        // User information before the real host: the token would travel in clear.
        { "http://127.0.0.1:1@example.org/api/v2", "example.org", false },
        { "http://localhost@example.org/api/v2", "example.org", false },
        { "http://[::1]@example.org/api/v2", "example.org", false },
        { "http://127.0.0.1.example.org/api/v2", "127.0.0.1.example.org", false },
        { "http://example.org/127.0.0.1/api/v2", "example.org", false },
        { "http://example.org?@127.0.0.1/api/v2", "example.org", false },
        { "http://example.org\\@127.0.0.1/api/v2", "127.0.0.1", false }, // parsers disagree on "\\"
        { "http://[::2]/api/v2", "[::2]", false },
        { "https://user@updates.example/api/v2", "updates.example", true },
        { "https:///api/v2", "", false },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (UpdateServiceSettings::hostOf (c.address), juce::String (c.host)) << c.address;
        EXPECT_EQ (UpdateServiceSettings::isAcceptableAddress (c.address), c.acceptable) << c.address;
    }
}

TEST (HarlunSettings, TheCommunicationErrorReadsWholeWithAndWithoutAWebsite)
{
    struct Case { const char* website; const char* ending; };
    const Case cases[] = {
        { "", "download the latest version of Dunlin Firmware from the Harlun website" },
        { "https://harlun.example", "download the latest version of Dunlin Firmware from https://harlun.example" },
    };

    for (auto& c : cases)
    {
        ScriptedPrompts::current().reset();
        // A service configured as it should be, that did not answer.
        UpdateServiceSettings s;
        s.address = "https://updates.harlun.example/api/v2";
        s.clientId = "solvane";
        s.clientKey = "00ff";
        s.website = c.website;
        HarlunUtils::setSettings (s);
        HarlunUtils::showCommunicationError ("Dunlin Firmware");
        ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
        EXPECT_TRUE (ScriptedPrompts::current().shown[0].message.endsWith (c.ending)) << ScriptedPrompts::current().shown[0].message;
    }

    HarlunUtils::setSettings ({});
    ScriptedPrompts::current().reset();
}

TEST (HarlunSettings, EnvironmentOverridesTheSettingsFile)
{
    TempFolder temp;
    juce::PropertiesFile::Options options;
    juce::PropertiesFile file (temp / "test.settings", options);
    file.setValue (UpdateServiceSettings::addressKey, "https://from-file.example/api/v2");
    file.setValue (UpdateServiceSettings::clientIdKey, "file-id");
    file.setValue (UpdateServiceSettings::clientKeyKey, "00ff");

    setenv (UpdateServiceSettings::addressEnv, "http://127.0.0.1:9/api/v2", 1);
    setenv (UpdateServiceSettings::stallTimeoutEnv, "250", 1);
    const auto s = UpdateServiceSettings::load (&file);
    unsetenv (UpdateServiceSettings::addressEnv);
    unsetenv (UpdateServiceSettings::stallTimeoutEnv);

    EXPECT_EQ (s.address, "http://127.0.0.1:9/api/v2");
    EXPECT_EQ (s.clientId, "file-id");
    EXPECT_EQ (s.clientKey, "00ff");
    EXPECT_EQ (s.stallTimeoutMs, 250);
    // A message that says the service is not set up names this file.
    EXPECT_EQ (s.settingsFile, temp / "test.settings");
    EXPECT_EQ (UpdateServiceSettings::load (nullptr).stallTimeoutMs, UpdateServiceSettings::defaultStallTimeoutMs);
}

class HarlunLogin : public UpdateServiceTest
{
};

TEST_F (HarlunLogin, GivesATokenOnlyForAGoodChallengeAndStopsAtTheFirstFault)
{
    struct Case { const char* name; Fault fault; bool token; int requests; };
    const Case cases[] = {
        { "good", Fault::none, true, 2 },
        { "wrong proof", Fault::wrongProof, false, 1 },
        { "proof differs only in case", Fault::proofInUpperCase, false, 1 },
        { "empty salt", Fault::emptySalt, false, 1 },
        { "odd-length salt", Fault::oddSalt, false, 1 },
        { "odd-length proof salt", Fault::oddProofSalt, false, 1 },
        { "no client object", Fault::noClient, false, 1 },
        { "no response path", Fault::noResponsePath, false, 1 },
        { "not JSON", Fault::notJson, false, 1 },
        { "server error", Fault::serverError, false, 1 },
        { "second reply not JSON", Fault::secondNotJson, false, 2 },
        { "no token in the reply", Fault::noToken, false, 2 },
    };

    for (auto& c : cases)
    {
        server.clearRequests();
        server.setLoginFault (c.fault);

        const auto token = HarlunUtils::authenticate();

        EXPECT_EQ (token == FakeUpdateServer::token, c.token) << c.name;
        EXPECT_EQ (token.isEmpty(), ! c.token) << c.name;
        EXPECT_EQ (server.countLogins(), c.requests) << c.name;
    }
}

TEST_F (HarlunLogin, UnusableSettingsSendNothing)
{
    struct Case { const char* name; std::function<void (UpdateServiceSettings&)> change; };
    const Case cases[] = {
        { "no address", [] (UpdateServiceSettings& s) { s.address = {}; } },
        { "plain http elsewhere", [] (UpdateServiceSettings& s) { s.address = "http://updates.example/api/v2"; } },
        { "odd key", [] (UpdateServiceSettings& s) { s.clientKey = s.clientKey.dropLastCharacters (1); } },
        { "no client", [] (UpdateServiceSettings& s) { s.clientId = {}; } },
    };

    for (auto& c : cases)
    {
        auto s = server.settings();
        c.change (s);
        HarlunUtils::setSettings (s);
        EXPECT_TRUE (HarlunUtils::authenticate().isEmpty()) << c.name;
    }

    EXPECT_EQ (server.getRequests().size(), 0u);
}

class HarlunResources : public UpdateServiceTest
{
};

TEST_F (HarlunResources, LatestQueryNeedsATokenAndReadsTheRecord)
{
    HarlunUtils::ResourceData record;
    record.brand = "harlun";
    record.product = "petrel";
    record.platform = "petrel";
    EXPECT_EQ (HarlunUtils::lastResource (record).getErrorMessage(), HarlunUtils::notValidTokenText);
    EXPECT_EQ (server.getRequests().size(), 0u);

    auto withBytes = resource ("1.5.0", content (3000));
    auto withoutBytes = resource ("2.0.1", content (10));
    withoutBytes.announceBytes = false;
    server.addResource ("harlun", "petrel", "petrel", withBytes);
    server.addResource ("harlun", "plover", "harlun plover", withoutBytes);

    auto petrel = loggedInRecord ("petrel", "petrel");
    EXPECT_EQ (petrel.version, "1.5.0");
    EXPECT_EQ (petrel.notes, "Fixes for 1.5.0");
    EXPECT_EQ (petrel.filename, "firmware.bin");
    EXPECT_EQ (petrel.bytes, 3000);
    EXPECT_EQ (petrel.checksum, juce::MD5 (withBytes.content).toHexString());

    HarlunUtils::ResourceData plover;
    plover.brand = "harlun";
    plover.product = "plover";
    plover.platform = "harlun plover";
    ASSERT_TRUE (HarlunUtils::lastResource (plover).wasOk());
    EXPECT_EQ (plover.version, "2.0.1");
    EXPECT_EQ (plover.bytes, -1);
    EXPECT_TRUE (server.getRequests().back().target.contains ("/harlun%20plover/latest"));

    HarlunUtils::ResourceData missing;
    missing.brand = "harlun";
    missing.product = "nothing";
    missing.platform = "here";
    EXPECT_TRUE (HarlunUtils::lastResource (missing).wasOk());
    EXPECT_TRUE (missing.version.isEmpty());
}

TEST_F (HarlunResources, DownloadWritesAndVerifiesTheFile)
{
    const auto bytes = content (100000);
    auto wrongSum = resource ("1.5.0", bytes);
    wrongSum.checksum = juce::MD5 (content (5)).toHexString();
    auto upperSum = resource ("1.5.0", bytes);
    upperSum.checksum = juce::MD5 (bytes).toHexString().toUpperCase();

    struct Case { const char* name; FakeUpdateServer::Resource r; juce::String error; };
    const Case cases[] = {
        { "checksum matches", resource ("1.5.0", bytes), {} },
        { "checksum differs", wrongSum, HarlunUtils::badChecksumText },
        { "checksum differs only in case", upperSum, HarlunUtils::badChecksumText },
    };

    for (auto& c : cases)
    {
        server.addResource ("harlun", "petrel", "petrel", c.r);
        auto record = loggedInRecord ("petrel", "petrel");
        const auto target = temp / (juce::String (c.name).replaceCharacter (' ', '_') + ".bin");
        record.filename = target.getFullPathName();

        const auto result = HarlunUtils::downloadResource (record, nullptr);

        EXPECT_EQ (result.failed() ? result.getErrorMessage() : juce::String(), c.error) << c.name;
        if (c.error.isEmpty())
        {
            juce::MemoryBlock written;
            target.loadFileAsData (written);
            EXPECT_EQ (written, bytes) << c.name;
        }
        else
        {
            EXPECT_FALSE (target.exists()) << c.name << ": nothing unverified is left under the name";
        }

        // Nothing else is left behind, a temporary file least of all.
        const auto left = temp.get().findChildFiles (juce::File::findFilesAndDirectories, false, "*");
        EXPECT_EQ (left.size(), c.error.isEmpty() ? 1 : 0) << c.name;
        target.deleteFile();
    }
}

TEST_F (HarlunResources, AFailedDownloadLeavesAnExistingFileAsItWas)
{
    using DF = FakeUpdateServer::DownloadFault;
    const auto bytes = content (50000);
    auto wrongSum = resource ("1.5.0", bytes);
    wrongSum.checksum = juce::MD5 (content (5)).toHexString();

    struct Case { const char* name; FakeUpdateServer::Resource r; DF fault; bool replace; };
    const Case cases[] = {
        { "checksum differs, replacing allowed", wrongSum, DF::none, true },
        { "short body, replacing allowed", resource ("1.5.0", bytes), DF::shortBody, true },
        { "good download, not allowed to replace", resource ("1.5.0", bytes), DF::none, false },
    };

    for (auto& c : cases)
    {
        server.addResource ("harlun", "petrel", "petrel", c.r);
        server.setDownloadFault (c.fault);
        auto record = loggedInRecord ("petrel", "petrel");
        const auto target = temp / "firmware.bin";
        target.replaceWithText ("the person's own file");
        record.filename = target.getFullPathName();

        EXPECT_TRUE (HarlunUtils::downloadResource (record, nullptr, c.replace).failed()) << c.name;
        EXPECT_EQ (target.loadFileAsString(), "the person's own file") << c.name;
        EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.name;
    }
}

TEST_F (HarlunResources, DownloadFailuresAreClear)
{
    using DF = FakeUpdateServer::DownloadFault;
    struct Case { const char* name; DF fault; juce::String error; };
    const Case cases[] = {
        { "short body", DF::shortBody, RestRequest::incompleteText },
        { "not found", DF::notFound, "The update server answered with HTTP status 404" },
        { "server error", DF::serverError, "The update server answered with HTTP status 500" },
        { "stalled", DF::stall, RestRequest::stalledText },
    };

    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (200000)));

    for (auto& c : cases)
    {
        // Only the stalled case gets a short guard: on a loaded machine the others could outlast it.
        HarlunUtils::setSettings (server.settings (c.fault == DF::stall ? 400 : 20000));
        server.setDownloadFault (c.fault);
        auto record = loggedInRecord ("petrel", "petrel");
        record.filename = (temp / "fw.bin").getFullPathName();

        const auto start = juce::Time::getMillisecondCounter();
        const auto result = HarlunUtils::downloadResource (record, nullptr);

        EXPECT_EQ (result.getErrorMessage(), c.error) << c.name;
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u) << c.name;
    }
}

TEST_F (HarlunResources, DownloadStopsWhenCancelledPartWay)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (400000)));
    auto record = loggedInRecord ("petrel", "petrel");
    record.filename = (temp / "fw.bin").getFullPathName();

    ScriptedProgress progress (3);
    const auto result = HarlunUtils::downloadResource (record, &progress);

    EXPECT_EQ (result.getErrorMessage(), "Unknown Error");
    EXPECT_EQ (progress.getValues().size(), 3u);
    EXPECT_LT ((temp / "fw.bin").getSize(), 400000);
}

TEST_F (HarlunResources, DownloadWithoutTokenOrVersionSendsNothing)
{
    HarlunUtils::ResourceData record;
    record.filename = (temp / "x.bin").getFullPathName();
    EXPECT_EQ (HarlunUtils::downloadResource (record, nullptr).getErrorMessage(), HarlunUtils::noTokenText);

    HarlunUtils::setToken ("t");
    EXPECT_EQ (HarlunUtils::downloadResource (record, nullptr).getErrorMessage(), HarlunUtils::noResourceText);

    record.version = "../../admin";
    EXPECT_TRUE (HarlunUtils::downloadResource (record, nullptr).failed());
    EXPECT_EQ (server.getRequests().size(), 0u);
}

TEST_F (HarlunResources, ADeeplyNestedReplyEndsInAClearError)
{
    const auto opened = [] (int depth) { return juce::String::repeatedString ("[", depth); };
    const auto closed = [] (int depth) { return juce::String::repeatedString ("]", depth); };

    // Strings in either quote hide the other quote; a sign makes the parser read a quote as a number.
    const juce::String replies[] = {
        opened (65) + closed (65),
        opened (100000) + closed (100000),
        "['\"'," + opened (200000) + closed (200000) + "]",
        "[\"'\"," + opened (200000) + closed (200000) + "]",
        "[-\"," + opened (200000) + closed (200000) + "]",
        "{\"a\": {\"b\": '\\''}, \"c\": " + opened (200000) + closed (200000) + "}",
    };

    for (auto& nested : replies)
    {
        SCOPED_TRACE (nested.substring (0, 12));
        server.setHandler ([nested] (const FakeUpdateServer::Request& r) -> std::optional<FakeUpdateServer::Reply>
        {
            if (r.path().endsWith ("latest"))
                return FakeUpdateServer::Reply::text (200, nested);
            return {};
        });

        HarlunUtils::setToken (HarlunUtils::authenticate());
        HarlunUtils::ResourceData record;
        record.brand = "harlun";
        record.product = record.platform = "petrel";
        const auto result = HarlunUtils::lastResource (record);
        EXPECT_EQ (result.getErrorMessage(), RestRequest::tooDeepText);
        EXPECT_TRUE (record.version.isEmpty());
    }
}

TEST (RestRequestJson, NestingIsCountedAsTheParserReadsTheText)
{
    struct Case
    {
        const char* json;
        const char* verdict; // "" readable; otherwise the failure
    };
    const char* const deep = RestRequest::tooDeepText;
    const Case cases[] = {
        { "[[[]]]", "" },
        { "[[[[]]]]", deep },
        { "{\"a\": {\"b\": {\"c\": {}}}}", deep },            // objects nest too
        { "{\"a\": [{\"b\": []}]}", deep },                     // arrays through objects
        { "{\"a\": [{\"b\": 1}]}", "" },
        { "[\"[[[[\", \"{{{{\"]", "" },                          // brackets inside strings are text
        { "['[[[[', '{{{{']", "" },
        { "['\"', [[[[]]]]]", deep },                             // a double quote inside single quotes
        { "[\"'\", [[[[]]]]]", deep },                             // and the other way round
        { "['\\'', [[[[]]]]]", deep },                            // an escaped quote does not end its string
        { "[\"\\\"[[[[\", 1]", "" },
        { "[\"\\\\\", [[[[]]]]]", deep },                        // an escaped backslash does
        { "[\"\\u0022\", [[[[]]]]]", deep },                      // a quote written as an escape is text
        { "{\"k\\\"[[[[\": 1}", "" },                           // names are strings as well
        { "[-\", [[[[]]]]]", deep },                              // after a sign the quote is read as a digit
        { "[- '  , [[[[]]]]]", deep },
        { "[1.5e3, [[[]]]]", deep },
        { "[[[]]], [[[[]]]]", "" },                                // the parser stops after the first value
        { "[{'a': [[[[]]]]}]", "" },                               // a single-quoted name ends the parse
        { "[\"open", "" },                                         // an error ends it too
        { "[-", RestRequest::cutShortText },                       // the parser would read past the end
        { "[1, -  ", RestRequest::cutShortText },
        { "", "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        const auto result = RestRequest::checkJsonText (c.json, 3);
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.verdict));

        // Whatever the check lets through, the parser reads without harm.
        if (result.wasOk())
        {
            juce::var parsed;
            juce::JSON::parse (c.json, parsed);
        }
    }

    EXPECT_TRUE (RestRequest::checkJsonText ("{\"a\": \"" + juce::String::repeatedString ("[", 500) + "\"}", 64).wasOk());
    EXPECT_TRUE (RestRequest::checkJsonText (juce::String::repeatedString ("[", 64) + juce::String::repeatedString ("]", 64), 64).wasOk());
}
