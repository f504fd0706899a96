#pragma once

#include "UpdateProgress.h"
#include "UpdateServiceSettings.h"

class RequestWatchdog;

namespace ferrocast::thirdpartycomponents
{
/**
    The update service's HTTP and JSON client. A request is a value: built from a base
    address, copied into per-call requests that carry a method, a path and JSON fields,
    and executed synchronously on the calling worker thread.

    Every exchange is guarded: a reply that stalls for stallTimeoutMs, or a caller that
    is asked to stop, ends it. Redirects are followed here rather than by the transport,
    so that an https request never continues over plain http and credentials never
    follow a redirect to another host.
*/
class RestRequest
{
public:
    struct Response
    {
        juce::Result result = juce::Result::ok();
        juce::StringPairArray headers;
        juce::var body;
        juce::String bodyAsString;
        int status = 0;
    };

    RestRequest() = default;
    explicit RestRequest (juce::URL baseAddress);
    RestRequest (const RestRequest& other);
    RestRequest& operator= (const RestRequest& other);

    /** A copy of this request with verb "POST" and the given endpoint. */
    RestRequest post (const juce::String& path) const;

    /** Sets a JSON body field here and returns a copy that carries it too. */
    RestRequest field (const juce::String& name, const juce::var& value);

    /** Runs the request and parses the reply as JSON. The HTTP status is stored, not judged.
        A reply nested deeper than maxJsonDepth is refused before it is parsed (checkJsonText). */
    Response execute();

    /** Runs the request and streams a successful (2xx) reply body into target, in chunks,
        reporting progress against expectedSize (below 1: unknown) and stopping when the
        progress asks to. Any other status fails without touching the file. A body larger
        than expectedSize (or, when none is known, than maxDownloadBytes) is refused. */
    Response executeGet (const juce::File& target, UpdateProgress* progress, int expectedSize);

    /** "Key: value\n" for every header, in the table's order. */
    static juce::String stringPairArrayToHeaderString (const juce::StringPairArray& pairs);

    /** A redirect may stay on https, or go anywhere from plain http, but only to http(s). */
    static bool isRedirectAllowed (const juce::URL& from, const juce::URL& to);

    /** The absolute address a Location header names, seen from the address that sent it. */
    static juce::URL resolveLocation (const juce::URL& from, const juce::String& location);

    /** Whether the framework's JSON parser may be given the text: it fails when arrays and
        objects would nest deeper than maxDepth (the parser recurses once per level, so such a
        text could exhaust the stack), or when the parser would read past the text's end. The
        text is read as that parser reads it, strings in either quote included. */
    static juce::Result checkJsonText (const juce::String& jsonText, int maxDepth);

    static constexpr int maxRedirects = 5;
    static constexpr int chunkSize = 2048;
    static constexpr int fileBufferSize = 16384;
    static constexpr int maxReplySize = 16 * 1024 * 1024;
    static constexpr int maxJsonDepth = 64;

    // Failure texts.
    static constexpr const char* noConnectionText = "HTTP request failed, check your internet connection";
    static constexpr const char* stalledText = "The update server stopped responding";
    static constexpr const char* cancelledText = "Cancelled";
    static constexpr const char* incompleteText = "The download ended before it was complete";
    static constexpr const char* insecureRedirectText = "The update server redirected to an address that is not allowed";
    static constexpr const char* tooManyRedirectsText = "The update server redirected too many times";
    static constexpr const char* tooDeepText = "The reply of the update server is nested too deeply to be read";
    static constexpr const char* cutShortText = "The reply of the update server ends in the middle of a value";
    static constexpr const char* tooLargeDownloadText = "The download is larger than the update server announced";
    static constexpr const char* diskFullText = "The download could not be saved: there is not enough free space on the disk";
    static constexpr const char* writeFailedText = "The download could not be saved: ";

    Response response;
    juce::StringPairArray headers;
    juce::URL url;
    juce::String verb;
    juce::String endpoint;
    juce::DynamicObject fields;
    int stallTimeoutMs = UpdateServiceSettings::defaultStallTimeoutMs;
    juce::int64 maxDownloadBytes = UpdateServiceSettings::defaultMaxDownloadBytes;

private:
    /** What a download's copy loop ended with. */
    struct Copied
    {
        juce::int64 received = 0;
        bool cancelled = false, tooLarge = false;
        juce::Result writeFailure = juce::Result::ok();
    };

    std::unique_ptr<juce::WebInputStream> open (RequestWatchdog& watchdog, juce::Result& failure);
    /** Why a download may not start: an HTTP error, more than the limit announced, a disk too full. */
    juce::Result checkDownload (juce::WebInputStream& stream, const juce::File& targetFile, juce::int64 limit) const;
    static Copied copyToFile (juce::WebInputStream& stream, juce::FileOutputStream& out, RequestWatchdog& watchdog,
                              UpdateProgress* progress, juce::int64 limit, int expectedSize);
    static juce::Result downloadResult (const Copied& copied, const RequestWatchdog& watchdog, juce::WebInputStream& stream);
    juce::Result failureAfterStop (const RequestWatchdog& watchdog, const juce::String& otherwise) const;
};
} // namespace ferrocast::thirdpartycomponents
