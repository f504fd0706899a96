/*
 * Performs HTTP exchanges whose outcome lands in the request's own response member. Both execute
 * and executeGet start a RequestWatchdog, let open connect and walk the redirects, then read the
 * stream in chunks and turn the way it ended into one juce::Result. The open step stores status
 * and headers for each hop, so the last hop's remain, and hands back a stream that is still being
 * watched. The watchdog holds only a raw pointer, so watch (nullptr) has to come before the stream
 * is destroyed. JSON replies pass through a nesting check before the real parser sees them, while
 * downloads go to a file under a size limit.
 */
#include "RestRequest.h"
#include "RequestWatchdog.h"

namespace ferrocast::thirdpartycomponents
{
namespace
{
bool isRedirectStatus (int status)
{
    // Other 3xx codes, such as 304, count as final replies and go back to the caller.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

juce::String originOf (const juce::String& address)
{
    const auto schemeEnd = address.indexOf ("://");
    if (schemeEnd < 0)
        return {};

    // The search starts behind the three characters of "://", or its own slashes would be taken
    // for the path.
    const auto pathStart = address.indexOfChar (schemeEnd + 3, '/');
    return (pathStart < 0 ? address : address.substring (0, pathStart)).toLowerCase();
}

/** Stops when the worker thread that runs the exchange is asked to exit. */
std::function<bool()> callerShouldStop (UpdateProgress* progress)
{
    // Taken here, on the calling thread: the returned function runs on the watchdog's thread,
    // where the same call would find the watchdog itself. It is null when the caller is not a
    // juce::Thread, and then only progress can stop the exchange.
    auto* thread = juce::Thread::getCurrentThread();
    return [thread, progress]
    {
        return (thread != nullptr && thread->threadShouldExit()) || (progress != nullptr && progress->shouldExit());
    };
}

/**
    Reads a JSON text exactly as the framework's parser does (strings in either quote,
    its escapes, its lenient numbers), but only to learn how deep that parser would
    recurse, and with a recursion of its own bounded by the limit. It stops where the
    parser would stop with an error: nothing after that point is ever parsed.
*/
class JsonNestingReader
{
public:
    JsonNestingReader (const juce::String& text, int maxDepth) : location (text.getCharPointer()), limit (maxDepth) {}

    enum class Verdict { readable, tooDeep, cutShort };

    Verdict read()
    {
        // The outermost container has depth 1. Text that starts with anything else cannot nest, so
        // it is left to the parser with the verdict readable.
        skipWhitespace();
        if (matchIf ('{'))
            readObject (1);
        else if (matchIf ('['))
            readArray (1);

        return verdict;
    }

private:
    using Char = juce::juce_wchar;

    void skipWhitespace() { location = location.findEndOfWhitespace(); }
    bool matchIf (char c)
    {
        if (*location != (Char) c)
            return false;
        ++location;
        return true;
    }

    // The parser's own reads step past a terminating zero; this reader stays on it.
    Char readChar() { return *location == 0 ? 0 : location.getAndAdvance(); }

    // A partial match leaves the location moved on, which does no harm because the caller then
    // stops the whole read.
    bool matchString (const char* t)
    {
        while (*t != 0)
            if (! matchIf (*t++))
                return false;
        return true;
    }

    // Ends the read but keeps the verdict readable: malformed text is passed on, and the parser
    // reports the error itself.
    void stop() { stopped = true; }

    void refuse (Verdict why)
    {
        verdict = why;
        stopped = true;
    }

    void tooDeep() { refuse (Verdict::tooDeep); }

    // Reads one value. The depth is that of the container around it, so only a nested object or
    // array adds one.
    void readAny (int depth)
    {
        skipWhitespace();
        // Kept because the switch consumes the first digit, which readNumber must see again.
        const auto start = location;

        switch (readChar())
        {
            case '{':  readObject (depth + 1); return;
            case '[':  readArray (depth + 1); return;
            case '"':  readString ('"'); return;
            case '\'': readString ('\''); return;

            case '-':
                skipWhitespace();
                // The parser takes the next character as a digit whatever it is, and at the
                // end of the text it would read on beyond it.
                if (*location == 0)
                    refuse (Verdict::cutShort);
                else
                    readNumber();
                return;

            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                location = start;
                readNumber();
                return;

            case 't': if (matchString ("rue")) return; break;
            case 'f': if (matchString ("alse")) return; break;
            case 'n': if (matchString ("ull")) return; break;
            default: break;
        }

        stop();
    }

    void readString (Char quote)
    {
        for (;;)
        {
            auto c = readChar();

            if (c == quote)
                return;

            if (c == '\\')
            {
                // The escaped character replaces the backslash in c and is not compared with the
                // quote, so \" does not end the string.
                c = readChar();

                if (c == 'u')
                {
                    // The four digits build up the character, so 0041 becomes 0x41. An escape of
                    // 0000 leaves c at zero and ends the read below, just like the end of the
                    // text.
                    c = 0;
                    for (int i = 0; i < 4; ++i)
                    {
                        const auto digit = juce::CharacterFunctions::getHexDigitValue (readChar());
                        if (digit < 0)
                            return stop();
                        c = (Char) ((c << 4) + (Char) digit);
                    }
                }
            }

            if (c == 0)
                return stop();
        }
    }

    // Consumes the first character unchecked, then digits up to a delimiter. "12," stops at the
    // comma, "1.5" is read again from its start as a double, and "12x" stops the read.
    void readNumber()
    {
        const auto start = location;
        readChar();

        for (;;)
        {
            // A delimiter has to stay unread, since the enclosing object or array still needs its
            // comma or closing bracket.
            const auto before = location;
            const auto c = readChar();

            if (c >= '0' && c <= '9')
                continue;

            if (c == 'e' || c == 'E' || c == '.')
            {
                location = start;
                juce::CharacterFunctions::readDoubleValue (location);
                return;
            }

            if (juce::CharacterFunctions::isWhitespace (c) || c == ',' || c == '}' || c == ']' || c == 0)
            {
                location = before;
                return;
            }

            return stop();
        }
    }

    // The depth is checked before anything inside is read, so recursion ends one level past the
    // limit: with a limit of 64, the 64th level is read and the 65th is refused.
    void readObject (int depth)
    {
        if (depth > limit)
            return tooDeep();

        for (;;)
        {
            skipWhitespace();
            const auto c = readChar();

            if (c == '}')
                return;

            // Names are double-quoted only.
            if (c != '"')
                return stop();

            readString ('"');
            // Each nested read may have stopped, and every level has to return at once; going on
            // would read text the parser never reaches and could change the verdict.
            if (stopped)
                return;

            skipWhitespace();
            if (readChar() != ':')
                return stop();

            readAny (depth);
            if (stopped)
                return;

            skipWhitespace();
            // After a comma the loop starts again at the check for a closing brace, so {"a":1,} is
            // accepted. Arrays treat a trailing comma the same way.
            if (matchIf (','))
                continue;
            if (! matchIf ('}'))
                stop();
            return;
        }
    }

    void readArray (int depth)
    {
        if (depth > limit)
            return tooDeep();

        for (;;)
        {
            skipWhitespace();

            if (matchIf (']'))
                return;

            if (*location == 0)
                return stop();

            readAny (depth);
            if (stopped)
                return;

            skipWhitespace();
            if (matchIf (','))
                continue;
            if (! matchIf (']'))
                stop();
            return;
        }
    }

    juce::String::CharPointerType location;
    const int limit;
    // Shared by all levels of the recursion; once set, it unwinds them without reading further.
    bool stopped = false;
    Verdict verdict = Verdict::readable;
};
} // namespace

RestRequest::RestRequest (juce::URL baseAddress) : url (std::move (baseAddress)) {}

// Lists the members by hand, so a new member must be added both here and in the assignment below,
// or copies made by post and field lose it.
RestRequest::RestRequest (const RestRequest& other)
    : response (other.response),
      headers (other.headers),
      url (other.url),
      verb (other.verb),
      endpoint (other.endpoint),
      fields (other.fields),
      stallTimeoutMs (other.stallTimeoutMs),
      maxDownloadBytes (other.maxDownloadBytes)
{
}

RestRequest& RestRequest::operator= (const RestRequest& other)
{
    // Built from a copy and moved in: copy-assigning a URL copies its empty post data
    // through memcpy with null pointers.
    RestRequest copy (other);
    response = std::move (copy.response);
    headers = std::move (copy.headers);
    url = std::move (copy.url);
    verb = std::move (copy.verb);
    endpoint = std::move (copy.endpoint);
    // Only the property set is moved; the DynamicObject itself stays in place.
    fields.getProperties() = std::move (copy.fields.getProperties());
    stallTimeoutMs = copy.stallTimeoutMs;
    maxDownloadBytes = copy.maxDownloadBytes;
    return *this;
}

RestRequest RestRequest::post (const juce::String& path) const
{
    RestRequest copy (*this);
    copy.verb = "POST";
    copy.endpoint = path;
    return copy;
}

// Changes this request as well as the returned copy, so a field set on a shared base request also
// travels with every later post made from it.
RestRequest RestRequest::field (const juce::String& name, const juce::var& value)
{
    fields.setProperty (name, value);
    return *this;
}

juce::String RestRequest::stringPairArrayToHeaderString (const juce::StringPairArray& pairs)
{
    juce::String text;
    for (auto& key : pairs.getAllKeys())
        text << key << ": " << pairs.getValue (key, {}) << "\n";
    return text;
}

// Downgrades from https to http are refused, and so is any target scheme beyond these two, such as
// file or ftp, wherever the redirect came from.
bool RestRequest::isRedirectAllowed (const juce::URL& from, const juce::URL& to)
{
    const auto fromScheme = from.getScheme().toLowerCase();
    const auto toScheme = to.getScheme().toLowerCase();

    if (toScheme != "https" && toScheme != "http")
        return false;

    return fromScheme != "https" || toScheme == "https";
}

juce::URL RestRequest::resolveLocation (const juce::URL& from, const juce::String& location)
{
    const auto trimmed = location.trim();
    if (trimmed.containsIgnoreCase ("://"))
        return juce::URL (trimmed);

    // Without the query, so that a slash inside a parameter is not taken for the end of the
    // folder.
    const auto address = from.toString (false);
    if (trimmed.startsWith ("//"))
        return juce::URL (from.getScheme() + ":" + trimmed);

    if (trimmed.startsWithChar ('/'))
        return juce::URL (address.substring (0, originOf (address).length()) + trimmed);

    return juce::URL (address.upToLastOccurrenceOf ("/", true, false) + trimmed);
}

juce::Result RestRequest::checkJsonText (const juce::String& text, int maxDepth)
{
    switch (JsonNestingReader (text, maxDepth).read())
    {
        case JsonNestingReader::Verdict::tooDeep:  return juce::Result::fail (tooDeepText);
        case JsonNestingReader::Verdict::cutShort: return juce::Result::fail (cutShortText);
        case JsonNestingReader::Verdict::readable: break;
    }
    return juce::Result::ok();
}

// A cancelled stream looks like any broken connection, so the watchdog's reason takes precedence
// over the caller's own explanation.
juce::Result RestRequest::failureAfterStop (const RequestWatchdog& watchdog, const juce::String& otherwise) const
{
    switch (watchdog.getReason())
    {
        case RequestWatchdog::Reason::stalled: return juce::Result::fail (stalledText);
        case RequestWatchdog::Reason::stopped: return juce::Result::fail (cancelledText);
        case RequestWatchdog::Reason::none:    break;
    }
    return juce::Result::fail (otherwise);
}

// Returns a connected stream, or null with failure filled in and nothing left under watch. Method,
// headers and address are local copies, so what a redirect changes does not alter the request
// itself.
std::unique_ptr<juce::WebInputStream> RestRequest::open (RequestWatchdog& watchdog, juce::Result& failure)
{
    auto target = url.getChildURL (endpoint);
    auto method = verb;
    auto requestHeaders = headers;

    juce::MemoryOutputStream body (256);
    bool hasBody = fields.getProperties().size() > 0;
    if (hasBody)
        fields.writeAsJSON (body, 0, false, 20);

    for (int redirects = 0;; ++redirects)
    {
        auto stream = std::make_unique<juce::WebInputStream> (hasBody ? target.withPOSTData (body.getMemoryBlock()) : target,
                                                              hasBody);
        // A timeout of 0 leaves the connection limit to the system; the watchdog enforces the
        // stall time. The transport follows no redirects, so that each Location comes through the
        // checks below.
        stream->withExtraHeaders (stringPairArrayToHeaderString (requestHeaders))
            .withConnectionTimeout (0)
            .withNumRedirectsToFollow (0);
        if (method.isNotEmpty())
            stream->withCustomRequestCommand (method);

        // Watched before connecting, since connect itself can block. Each hop restarts the stall
        // clock and so gets the full stall time.
        watchdog.watch (stream.get());
        // A refused or failed connection still "connects", but with an error and no status.
        if (! stream->connect (nullptr) || (stream->isError() && stream->getStatusCode() <= 0))
        {
            // Once nothing is watched the watchdog can no longer fire, so the reason read next is
            // final.
            watchdog.watch (nullptr);
            failure = failureAfterStop (watchdog, noConnectionText);
            return {};
        }

        response.status = stream->getStatusCode();
        response.headers = stream->getResponseHeaders();
        const auto location = response.headers.getValue ("Location", {});

        if (! isRedirectStatus (response.status) || location.isEmpty())
            return stream;

        watchdog.watch (nullptr);
        stream.reset();

        // Five redirects are followed, which makes six requests at most; a sixth redirect fails.
        if (redirects >= maxRedirects)
        {
            failure = juce::Result::fail (tooManyRedirectsText);
            return {};
        }

        // A relative Location is resolved against the hop that sent it, not against the first
        // address.
        auto next = resolveLocation (target, location);
        if (! isRedirectAllowed (target, next))
        {
            failure = juce::Result::fail (insecureRedirectText);
            return {};
        }

        // Credentials are for the service's own host only.
        if (originOf (next.toString (false)) != originOf (target.toString (false)))
            requestHeaders.remove ("Authorization");

        // A 303 asks for the result to be fetched with GET and no body; the other redirect codes
        // repeat the method and body unchanged.
        if (response.status == 303)
        {
            hasBody = false;
            method = "GET";
        }

        target = std::move (next); // moved: copy-assigning a URL trips over its empty post data
    }
}

RestRequest::Response RestRequest::execute()
{
    RequestWatchdog watchdog (stallTimeoutMs, callerShouldStop (nullptr));
    juce::Result failure = juce::Result::ok();
    auto stream = open (watchdog, failure);

    if (stream == nullptr)
    {
        response.result = failure;
        return response;
    }

    juce::MemoryOutputStream text;
    char buffer[chunkSize];
    bool tooLarge = false;

    for (;;)
    {
        // Zero or less may mean the end, an error or a cancel; the checks after the loop tell them
        // apart.
        const auto n = stream->read (buffer, (int) sizeof (buffer));
        if (n <= 0)
            break;

        // The clock measures silence, not total time, so a slow but steady reply is not cut off.
        watchdog.noteProgress();
        text.write (buffer, (size_t) n);

        // Tested after the write, so the buffer can exceed the limit by at most one chunk. A reply
        // of exactly maxReplySize passes.
        if (text.getDataSize() > (size_t) maxReplySize)
        {
            tooLarge = true;
            break;
        }
    }

    watchdog.watch (nullptr);
    response.bodyAsString = text.toString();

    // The order matters: a cancel can also leave the stream in error and the text cut off, so the
    // watchdog's reason is asked first, and only a complete reply reaches the JSON check and the
    // parser.
    if (watchdog.getReason() != RequestWatchdog::Reason::none)
        response.result = failureAfterStop (watchdog, {});
    else if (tooLarge)
        response.result = juce::Result::fail ("The reply of the update server is too large");
    else if (stream->isError())
        response.result = juce::Result::fail ("The reply of the update server was incomplete");
    else if (const auto readable = checkJsonText (response.bodyAsString, maxJsonDepth); readable.failed())
        response.result = readable;
    else
        response.result = juce::JSON::parse (response.bodyAsString, response.body);

    return response;
}

RestRequest::Response RestRequest::executeGet (const juce::File& targetFile, UpdateProgress* progress, int expectedSize)
{
    RequestWatchdog watchdog (stallTimeoutMs, callerShouldStop (progress));
    juce::Result failure = juce::Result::ok();
    auto stream = open (watchdog, failure);

    if (stream == nullptr)
    {
        // A cancel reads as the empty failure the download dialogs report.
        response.result = watchdog.getReason() == RequestWatchdog::Reason::stopped ? juce::Result::fail ({}) : failure;
        return response;
    }

    // What the server announced bounds the download; with nothing announced, the setting does.
    const juce::int64 limit = expectedSize >= 1 ? (juce::int64) expectedSize : maxDownloadBytes;
    auto refused = checkDownload (*stream, targetFile, limit);
    std::unique_ptr<juce::FileOutputStream> out;

    // The file is only made once the download may start.
    if (refused.wasOk())
    {
        out = std::make_unique<juce::FileOutputStream> (targetFile, fileBufferSize);
        if (out->failedToOpen())
            refused = out->getStatus();
    }

    if (refused.failed())
    {
        watchdog.watch (nullptr);
        response.result = refused;
        return response;
    }

    // An existing file is overwritten from its start; an empty one (or a device) needs nothing.
    if (targetFile.getSize() > 0)
    {
        // The file stream opens an existing file at its end, and truncate cuts at the current
        // position, so the move to the start has to come first.
        out->setPosition (0);
        out->truncate();
    }

    auto copied = copyToFile (*stream, *out, watchdog, progress, limit, expectedSize);
    // Ends the watch before the flush, so that a slow disk is not reported as a stalled server.
    watchdog.watch (nullptr);
    out->flush();
    // Buffered bytes may reach the disk only in the flush, so its failure is picked up here,
    // unless an earlier write failure is already recorded.
    if (copied.writeFailure.wasOk() && out->getStatus().failed())
        copied.writeFailure = out->getStatus();

    response.result = downloadResult (copied, watchdog, *stream);
    return response;
}

juce::Result RestRequest::checkDownload (juce::WebInputStream& stream, const juce::File& targetFile, juce::int64 limit) const
{
    if (response.status < 200 || response.status > 299)
        return juce::Result::fail ("The update server answered with HTTP status " + juce::String (response.status));

    // Negative when the server gave no length; both checks below then pass, and the copy loop
    // enforces the limit on the bytes received.
    const auto announcedLength = stream.getTotalLength();
    if (limit > 0 && announcedLength > limit)
        return juce::Result::fail (tooLargeDownloadText);

    // A missing folder or a free space of 0 gives no usable figure, so the space check is skipped
    // and a full disk shows up as a write failure.
    const auto folder = targetFile.getParentDirectory();
    if (announcedLength > 0 && folder.isDirectory() && folder.getBytesFreeOnVolume() > 0
        && folder.getBytesFreeOnVolume() < announcedLength)
        return juce::Result::fail (diskFullText);

    return juce::Result::ok();
}

// Records how the loop ended without judging it; downloadResult does that, as a stream that simply
// stops may be complete or broken.
RestRequest::Copied RestRequest::copyToFile (juce::WebInputStream& stream, juce::FileOutputStream& out, RequestWatchdog& watchdog,
                                             UpdateProgress* progress, juce::int64 limit, int expectedSize)
{
    Copied copied;
    char buffer[chunkSize];

    while (! stream.isExhausted())
    {
        if (progress != nullptr && progress->shouldExit())
        {
            copied.cancelled = true;
            break;
        }

        const auto n = stream.read (buffer, (int) sizeof (buffer));
        if (n <= 0)
            break;

        watchdog.noteProgress();
        copied.received += n;

        // Checked before writing, so the file never grows past the limit. With a limit of 5000 and
        // full chunks, 4096 bytes are written and the third chunk, making 6144, is dropped.
        if (limit > 0 && copied.received > limit)
        {
            copied.tooLarge = true;
            break;
        }

        if (! out.write (buffer, (size_t) n))
        {
            copied.writeFailure = out.getStatus();
            break;
        }

        // 4096 of 8192 bytes reports 0.5. A known expectedSize is also the limit, so the fraction
        // stays at or below 1.
        if (progress != nullptr && expectedSize >= 1)
            progress->setProgress ((double) copied.received / (double) expectedSize);
    }

    return copied;
}

// Causes come before symptoms: a cancel, a stall or a size refusal also leaves the body short, and
// would otherwise be reported as an incomplete download.
juce::Result RestRequest::downloadResult (const Copied& copied, const RequestWatchdog& watchdog, juce::WebInputStream& stream)
{
    const auto announced = stream.getTotalLength();

    if (copied.cancelled || watchdog.getReason() == RequestWatchdog::Reason::stopped)
        return juce::Result::fail ({});

    if (watchdog.getReason() == RequestWatchdog::Reason::stalled)
        return juce::Result::fail (stalledText);

    if (copied.tooLarge)
        return juce::Result::fail (tooLargeDownloadText);

    // A full disk is recognised by the wording of the system's message; any other wording is
    // appended to the general text.
    if (copied.writeFailure.failed())
        return juce::Result::fail (copied.writeFailure.getErrorMessage().containsIgnoreCase ("no space")
                                       ? juce::String (diskFullText)
                                       : writeFailedText + copied.writeFailure.getErrorMessage());

    // A body shorter than announced fails even without a stream error. With no announced length,
    // only the stream's error state can show a break.
    if (stream.isError() || (announced >= 0 && copied.received < announced))
        return juce::Result::fail (incompleteText);

    return juce::Result::ok();
}
} // namespace ferrocast::thirdpartycomponents
