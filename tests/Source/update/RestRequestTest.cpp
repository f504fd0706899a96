/*
 * Exercises an HTTP client, from its header text and redirect rules up to complete transfers. The
 * first tests call its functions directly, while the wire tests script a fake server through a
 * handler, run execute for JSON replies or executeGet for downloads to a file, and then inspect
 * both the response and the requests the server recorded. Failures are told apart by comparing the
 * result's message with the client's own text constants. The last test starts a real TLS server as
 * a child process, because certificate checks need a true handshake.
 */
#include "update/RestRequest.h"
#include "UpdateTestSupport.h"

using ferrocast::thirdpartycomponents::RestRequest;
using Reply = FakeUpdateServer::Reply;

namespace
{
// The returned var takes shared ownership of the new object through its reference count, so nobody
// deletes it by hand.
juce::var jsonObject (const juce::String& key, const juce::var& value)
{
    auto* o = new juce::DynamicObject();
    o->setProperty (key, value);
    return juce::var (o);
}

// The long default keeps slow machines from tripping the stall limit; only the stall test passes a
// short one.
RestRequest requestTo (const FakeUpdateServer& server, int stallTimeoutMs = 20000)
{
    RestRequest r { juce::URL (server.getBaseAddress()) };
    r.stallTimeoutMs = stallTimeoutMs;
    return r;
}
} // namespace

TEST (RestRequestHeaders, HeaderTextKeepsTheTableOrderOneLineEach)
{
    juce::StringPairArray none, two;
    // The names are set out of alphabetical order on purpose, so a sorted result would fail the
    // check below.
    two.set ("Content-Type", "application/json");
    two.set ("Accept", "application/json");

    EXPECT_EQ (RestRequest::stringPairArrayToHeaderString (none), "");
    EXPECT_EQ (RestRequest::stringPairArrayToHeaderString (two),
               "Content-Type: application/json\nAccept: application/json\n");
}

TEST (RestRequestHeaders, FieldKeepsTheLastValueAndEarlierCopiesKeepTheirs)
{
    // Calling field changes the request itself and also returns a copy. After both calls base
    // holds "b", while first must still hold "a", which fails if copies share their property
    // storage instead of duplicating it.
    RestRequest base { juce::URL ("https://service.example/api/v2") };
    const auto first = base.field ("client", "a");
    const auto second = base.field ("client", "b");

    EXPECT_EQ (first.fields.getProperty ("client").toString(), "a");
    EXPECT_EQ (second.fields.getProperty ("client").toString(), "b");
    EXPECT_EQ (base.fields.getProperty ("client").toString(), "b");
    // Unlike field, post sets the verb only on the copy it returns, so one base can serve many
    // requests.
    EXPECT_EQ (base.post ("x").verb, "POST");
    EXPECT_TRUE (base.verb.isEmpty());
}

TEST (RestRequestRedirects, OnlyHttpSchemesAndNeverFromHttpsToHttp)
{
    // A change of host or port is fine, and so is a step up from http to https. A step down to
    // http is refused even on the same host, and a reply must not lead the client to ftp or local
    // files.
    struct Case { const char* from; const char* to; bool allowed; };
    const Case cases[] = {
        { "https://a.example/x", "https://b.example/y", true },
        { "https://a.example/x", "http://a.example/y", false },
        { "http://127.0.0.1/x", "https://a.example/y", true },
        { "http://127.0.0.1/x", "http://127.0.0.1:81/y", true },
        { "https://a.example/x", "ftp://a.example/y", false },
        { "http://127.0.0.1/x", "file:///etc/passwd", false },
    };

    for (auto& c : cases)
        EXPECT_EQ (RestRequest::isRedirectAllowed (juce::URL (c.from), juce::URL (c.to)), c.allowed) << c.from << " -> " << c.to;
}

TEST (RestRequestRedirects, LocationsResolveAgainstTheSender)
{
    const juce::URL from ("https://a.example:8443/api/v2/firmware/latest");
    struct Case { const char* location; const char* expected; };
    // A leading slash replaces the whole path but keeps port 8443, a bare name replaces just the
    // last segment ("latest" becomes "sibling"), and a double slash keeps nothing but the scheme,
    // so the port is dropped too.
    const Case cases[] = {
        { "https://b.example/file", "https://b.example/file" },
        { "/other/path", "https://a.example:8443/other/path" },
        { "sibling", "https://a.example:8443/api/v2/firmware/sibling" },
        { "//c.example/z", "https://c.example/z" },
    };

    for (auto& c : cases)
        EXPECT_EQ (RestRequest::resolveLocation (from, c.location).toString (false), juce::String (c.expected)) << c.location;
}

class RestRequestWire : public UpdateServiceTest
{
};

TEST_F (RestRequestWire, BodyOnlyWithFieldsAndEndpointsJoinBelowTheBase)
{
    server.setHandler ([] (const FakeUpdateServer::Request&) { return Reply::json (200, jsonObject ("ok", true)); });

    // One endpoint starts with a slash and the other does not; both must join the base with
    // exactly one slash.
    auto get = requestTo (server);
    get.verb = "GET";
    get.endpoint = "/firmware/a/latest";
    const auto plain = get.execute();

    auto base = requestTo (server);
    base.headers.set ("Content-Type", "application/json");
    const auto posted = base.post ("auth/tokens").field ("client", "abc").execute();

    ASSERT_TRUE (plain.result.wasOk()) << plain.result.getErrorMessage();
    ASSERT_TRUE (posted.result.wasOk()) << posted.result.getErrorMessage();
    EXPECT_EQ (plain.status, 200);
    EXPECT_TRUE ((bool) posted.body.getProperty ("ok", false));

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].method, "GET");
    EXPECT_EQ (requests[0].target, "/api/v2/firmware/a/latest");
    EXPECT_TRUE (requests[0].body.isEmpty());
    EXPECT_EQ (requests[1].method, "POST");
    EXPECT_EQ (requests[1].target, "/api/v2/auth/tokens");
    EXPECT_EQ (requests[1].headers["Content-Type"], "application/json");
    EXPECT_EQ (requests[1].json().getProperty ("client", {}).toString(), "abc");
}

TEST_F (RestRequestWire, StatusIsStoredNotJudgedButBadRepliesFail)
{
    // A 404 or 500 with a JSON body still counts as a completed exchange, so callers must look at
    // status themselves. The 200 fails because its body does not parse, yet its status is filled
    // in.
    struct Case { Reply reply; bool ok; int status; };
    const Case cases[] = {
        { Reply::json (404, jsonObject ("error", "missing")), true, 404 },
        { Reply::json (500, jsonObject ("error", "down")), true, 500 },
        { Reply::text (200, "<html>not json</html>"), false, 200 },
    };

    for (auto& c : cases)
    {
        server.setHandler ([&c] (const FakeUpdateServer::Request&) { return c.reply; });
        auto r = requestTo (server);
        r.verb = "GET";
        const auto response = r.execute();
        EXPECT_EQ (response.result.wasOk(), c.ok) << response.bodyAsString;
        EXPECT_EQ (response.status, c.status);
    }
}

TEST_F (RestRequestWire, NoServerAndStalledServerFailClearlyInBoundedTime)
{
    RestRequest nowhere { juce::URL ("http://127.0.0.1:1/api/v2") };
    nowhere.verb = "GET";
    EXPECT_EQ (nowhere.execute().result.getErrorMessage(), RestRequest::noConnectionText);

    struct Case { const char* name; int stallAfter; };
    for (auto c : { Case { "before any byte", 0 }, Case { "mid-reply", 5 } })
    {
        server.setHandler ([&c] (const FakeUpdateServer::Request&)
        {
            auto reply = Reply::text (200, "{\"version\": \"1.2.3\"}");
            reply.stallAfterBytes = c.stallAfter;
            return reply;
        });

        // The 300 ms limit must take effect: the 4000 ms bound below leaves room for a slow
        // machine but lies far under the default of 20000.
        auto r = requestTo (server, 300);
        r.verb = "GET";
        const auto start = juce::Time::getMillisecondCounter();
        const auto response = r.execute();
        const auto elapsed = juce::Time::getMillisecondCounter() - start;

        EXPECT_EQ (response.result.getErrorMessage(), RestRequest::stalledText) << c.name;
        EXPECT_LT (elapsed, 4000u) << c.name;
    }
}

TEST_F (RestRequestWire, ExecuteGetOverwritesAndReportsProgressOnlyAgainstAKnownSize)
{
    const auto bytes = content (10000);
    server.setHandler ([&bytes] (const FakeUpdateServer::Request&)
    {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = bytes;
        return reply;
    });

    const auto target = temp / "out.bin";
    // The old file is longer than the download, so writing without truncating would leave 40000
    // stale bytes and fail the comparison.
    target.replaceWithData (content (50000, 3).getData(), 50000);

    // Zero means the size is unknown, so no fraction can be reported; with 10000 the last value
    // must be exactly 1.0.
    for (int expected : { 0, 10000 })
    {
        ScriptedProgress progress;
        auto r = requestTo (server);
        r.verb = "GET";
        const auto response = r.executeGet (target, &progress, expected);

        ASSERT_TRUE (response.result.wasOk()) << response.result.getErrorMessage();
        juce::MemoryBlock written;
        target.loadFileAsData (written);
        EXPECT_EQ (written, bytes);

        const auto values = progress.getValues();
        if (expected == 0)
            EXPECT_TRUE (values.empty());
        else
        {
            ASSERT_FALSE (values.empty());
            EXPECT_DOUBLE_EQ (values.back(), 1.0);
        }
    }
}

TEST_F (RestRequestWire, ExecuteGetRefusesErrorStatusesWithoutTouchingTheFile)
{
    server.setHandler ([] (const FakeUpdateServer::Request&) { return Reply::text (404, "<html>gone</html>"); });
    const auto target = temp / "keep.bin";
    target.replaceWithText ("previous");

    auto r = requestTo (server);
    r.verb = "GET";
    const auto response = r.executeGet (target, nullptr, -1);

    // Unlike execute, executeGet treats an error status as a failure, since the error page would
    // otherwise replace the good file.
    EXPECT_TRUE (response.result.failed());
    EXPECT_TRUE (response.result.getErrorMessage().contains ("404"));
    EXPECT_EQ (target.loadFileAsString(), "previous");
}

TEST_F (RestRequestWire, RedirectsAreFollowedAndCredentialsStayWithTheirHost)
{
    FakeUpdateServer other;
    other.setHandler ([] (const FakeUpdateServer::Request&) { return Reply::json (200, jsonObject ("where", "other")); });

    server.setHandler ([&other] (const FakeUpdateServer::Request& request) -> std::optional<Reply>
    {
        // The request path is compared without the base prefix, whereas the Location values have
        // to carry it.
        if (request.path() == "moved")
            return Reply::redirect (302, "/api/v2/here");
        if (request.path() == "away")
            return Reply::redirect (307, other.getBaseAddress() + "/there");
        if (request.path() == "loop")
            return Reply::redirect (302, "/api/v2/loop");
        return Reply::json (200, jsonObject ("where", "here"));
    });

    const auto get = [this] (const juce::String& path)
    {
        auto r = requestTo (server);
        r.headers.set ("Authorization", "Bearer secret");
        r.verb = "GET";
        r.endpoint = path;
        return r.execute();
    };

    const auto sameHost = get ("moved");
    EXPECT_EQ (sameHost.body.getProperty ("where", {}).toString(), "here");
    // The last recorded request is the one sent after the redirect, so this shows the header was
    // sent again.
    EXPECT_EQ (server.getRequests().back().headers["Authorization"], "Bearer secret");

    const auto otherHost = get ("away");
    EXPECT_EQ (otherHost.body.getProperty ("where", {}).toString(), "other");
    ASSERT_EQ (other.getRequests().size(), 1u);
    EXPECT_FALSE (other.getRequests()[0].headers.containsKey ("Authorization"));

    // Clearing first makes the count cover the loop alone: the original request plus each redirect
    // followed before giving up.
    server.clearRequests();
    EXPECT_EQ (get ("loop").result.getErrorMessage(), RestRequest::tooManyRedirectsText);
    EXPECT_EQ (server.getRequests().size(), (size_t) RestRequest::maxRedirects + 1);
}

TEST_F (RestRequestWire, DownloadsAreBoundedByTheStatedSizeElseByTheSetting)
{
    const auto bytes = content (20000);

    struct Case
    {
        const char* name;
        juce::int64 announced; // Content-Length; -1: the body's own size; 0: none sent
        int expected;          // the size the record states
        juce::int64 setting;
        bool ok;
    };
    // The body is always 20000 bytes. A stated size takes precedence over the setting, so 20000
    // passes despite a setting of 1000, and 5000 fails. With no stated size the setting decides:
    // 50000 passes, 10000 fails. The unannounced cases can be caught only by counting bytes as
    // they arrive.
    const Case cases[] = {
        { "as stated", -1, 20000, 1000, true },
        { "more than stated, announced", -1, 5000, 0, false },
        { "more than stated, unannounced", 0, 5000, 0, false },
        { "nothing stated, within the setting", 0, 0, 50000, true },
        { "nothing stated, beyond the setting", 0, 0, 10000, false },
        { "nothing stated, announced beyond the setting", -1, 0, 10000, false },
    };

    for (auto& c : cases)
    {
        server.setHandler ([&] (const FakeUpdateServer::Request&)
        {
            Reply reply;
            reply.contentType = "application/octet-stream";
            reply.body = bytes;
            reply.announcedLength = c.announced == 0 ? Reply::noLength : c.announced;
            return reply;
        });

        auto r = requestTo (server);
        r.verb = "GET";
        r.maxDownloadBytes = c.setting;
        const auto response = r.executeGet (temp / "out.bin", nullptr, c.expected);
        EXPECT_EQ (response.result.wasOk(), c.ok) << c.name << ": " << response.result.getErrorMessage();
        if (! c.ok)
            EXPECT_EQ (response.result.getErrorMessage(), RestRequest::tooLargeDownloadText) << c.name;
    }
}

TEST_F (RestRequestWire, AFullDiskIsReportedAsSuch)
{
    // On Linux this device opens normally but fails each write for lack of space, which imitates a
    // full disk.
    if (! juce::File ("/dev/full").exists())
        GTEST_SKIP() << "no /dev/full here";

    server.setHandler ([] (const FakeUpdateServer::Request&)
    {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = content (100000);
        return reply;
    });

    auto r = requestTo (server);
    r.verb = "GET";
    const auto response = r.executeGet (juce::File ("/dev/full"), nullptr, -1);
    EXPECT_EQ (response.result.getErrorMessage(), RestRequest::diskFullText);
}

TEST (RestRequestTls, AServiceWhoseCertificateTheSystemDoesNotTrustIsRefused)
{
    TempFolder temp;
    const auto cert = temp / "cert.pem";
    const auto key = temp / "key.pem";

    juce::ChildProcess make;
    // The certificate names the address being contacted and is valid for a day, so the missing
    // trust in its signer is what remains to be refused. The key has no passphrase, as nobody
    // could answer a prompt.
    ASSERT_TRUE (make.start (juce::StringArray { "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                                 "-subj", "/CN=127.0.0.1", "-keyout", key.getFullPathName(),
                                                 "-out", cert.getFullPathName() }));
    // Reading to the end of the output also waits for openssl to finish before the files are
    // checked.
    make.readAllProcessOutput();
    ASSERT_TRUE (cert.existsAsFile()) << "openssl made no certificate";

    int port = 0;
    {
        // Port 0 lets the system pick a free port; leaving the scope closes the listener so that
        // openssl can bind the same number.
        juce::StreamingSocket probe;
        ASSERT_TRUE (probe.createListener (0, "127.0.0.1"));
        port = probe.getBoundPort();
    }

    // A real TLS server with a self-made certificate, for two connections: the readiness probe and the request.
    juce::ChildProcess tlsServer;
    ASSERT_TRUE (tlsServer.start (juce::StringArray { "openssl", "s_server", "-accept", "127.0.0.1:" + juce::String (port),
                                                      "-cert", cert.getFullPathName(), "-key", key.getFullPathName(),
                                                      "-www", "-naccept", "2" }));
    ASSERT_TRUE (pumpUntil ([port]
    {
        juce::StreamingSocket probe;
        return probe.connect ("127.0.0.1", port, 200);
    }, 60000)) << "the TLS server did not start";

    RestRequest r { juce::URL ("https://127.0.0.1:" + juce::String (port) + "/api/v2") };
    r.stallTimeoutMs = 5000;
    r.verb = "GET";
    r.endpoint = "firmware/harlun/dunlin/dunlin/latest";
    const auto response = r.execute();

    EXPECT_EQ (response.result.getErrorMessage(), RestRequest::noConnectionText);
    EXPECT_TRUE (response.bodyAsString.isEmpty());

    // The server exits by itself after its second connection. Killing it otherwise keeps the read
    // below from waiting on a live process.
    const bool ended = tlsServer.waitForProcessToFinish (10000);
    if (! ended)
        tlsServer.kill();
    const auto output = tlsServer.readAllProcessOutput();
    // The client's message is the same as for an absent server, so the server's own output has to
    // show that the handshake was reached and refused.
    EXPECT_TRUE (output.contains ("unknown ca")) << "the client refused the certificate during the handshake:\n" << output;
    EXPECT_FALSE (output.contains ("GET /")) << "no request was sent";
}
