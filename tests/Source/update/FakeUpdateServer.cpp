/*
 * Accepts connections on a thread of its own, reads one whole HTTP request from each, records it
 * and answers it from a test's handler or, when that gives no reply, from the built-in routes.
 * Replies are plain values that say how they should misbehave, for example by announcing a wrong
 * length or stalling, and one function writes them all to the socket. Tests change faults,
 * resources and the handler from their own thread, so that state and the request log are guarded
 * by one mutex. The mutex isn't recursive, which decides where it may be held.
 */
#include "FakeUpdateServer.h"

#include <juce_cryptography/juce_cryptography.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int maxRequestBytes = 1 << 20;
// Limits each single wait for bytes, not the whole request; a client that keeps sending slowly is
// still read.
constexpr int readTimeoutMs = 5000;
constexpr int maxStallMs = 20000;

const char* reasonFor (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default:  return "Status";
    }
}

juce::String makeKey()
{
    // The fixed seed gives the same key in every run. Each of the 512 bytes becomes two hex
    // digits, padded so that 10 is written "0a" and not "a", which makes 1024 digits.
    juce::Random random (20240611);
    juce::String key;
    for (int i = 0; i < 512; ++i)
        key << juce::String::toHexString (random.nextInt (256)).paddedLeft ('0', 2);
    return key;
}

juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* o = new juce::DynamicObject();
    for (auto& p : properties)
        o->setProperty (p.first, p.second);
    // The var holds a reference to the new object and so takes over its ownership.
    return juce::var (o);
}

/** Reads until the predicate holds on what was read, the peer closes, or time runs out. */
bool readSome (int connection, std::string& into, int timeoutMs)
{
    // One call makes one wait and one read of at most 4096 bytes; the loops in handle() call it
    // again until they have enough. A timeout, an error and a closed peer all give false.
    pollfd p { connection, POLLIN, 0 };
    if (poll (&p, 1, timeoutMs) <= 0)
        return false;

    char buffer[4096];
    const auto n = recv (connection, buffer, sizeof (buffer), 0);
    if (n <= 0)
        return false;

    into.append (buffer, (size_t) n);
    return true;
}

bool sendAll (int connection, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    while (size > 0)
    {
        // The socket may take fewer bytes than offered, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns writing to a client that has already left, as after a cancel, into an
        // error return instead of a signal that would end the test process.
        const auto n = ::send (connection, bytes, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes += n;
        size -= (size_t) n;
    }
    return true;
}
} // namespace

const juce::String FakeUpdateServer::clientId = "0f9c2c1e-5a57-4bd6-9f0e-2f4a7d3c8b21";
const juce::String FakeUpdateServer::clientKey = makeKey();
const juce::String FakeUpdateServer::token = "tok-4b8e1f";

FakeUpdateServer::Reply FakeUpdateServer::Reply::json (int status, const juce::var& value)
{
    Reply r;
    r.status = status;
    const auto text = juce::JSON::toString (value, true);
    r.body.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return r;
}

FakeUpdateServer::Reply FakeUpdateServer::Reply::text (int status, const juce::String& text)
{
    Reply r;
    r.status = status;
    r.contentType = "text/html";
    r.body.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return r;
}

FakeUpdateServer::Reply FakeUpdateServer::Reply::redirect (int status, const juce::String& location)
{
    Reply r;
    r.status = status;
    r.headers.set ("Location", location);
    return r;
}

juce::String FakeUpdateServer::digest (const juce::String& keyHex, const juce::String& saltHex)
{
    juce::MemoryBlock bytes;
    // The hex texts are joined and decoded to bytes before hashing, key first and salt second. The
    // result is in lower case, which the upper-case login fault relies on.
    bytes.loadFromHexString (keyHex + saltHex);
    return juce::SHA256 (bytes.getData(), bytes.getSize()).toHexString();
}

FakeUpdateServer::FakeUpdateServer()
{
    listener = socket (AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt (listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so the real number is only known after bind and
    // is read back below.
    address.sin_port = 0;

    if (bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 || listen (listener, 16) != 0)
    {
        close (listener);
        // The destructor reads -1 as nothing to close. The port stays 0 and no thread is started.
        listener = -1;
        return;
    }

    socklen_t length = sizeof (address);
    getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length);
    port = ntohs (address.sin_port);
    // Started last, because the loop uses the listener from its first round.
    thread = std::thread ([this] { serve(); });
}

FakeUpdateServer::~FakeUpdateServer()
{
    // The order matters: the loop sees the flag within its 50 ms poll, the join waits for a
    // connection in progress, and only then is the listener closed, so the thread never polls a
    // closed descriptor.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (listener >= 0)
        close (listener);
}

UpdateServiceSettings FakeUpdateServer::settings (int stallTimeoutMs) const
{
    UpdateServiceSettings s;
    s.address = getBaseAddress();
    s.clientId = clientId;
    s.clientKey = clientKey;
    s.website = "https://harlun.example";
    s.stallTimeoutMs = stallTimeoutMs;
    return s;
}

void FakeUpdateServer::setLoginFault (LoginFault fault)
{
    std::lock_guard<std::mutex> l (lock);
    loginFault = fault;
}

void FakeUpdateServer::setDownloadFault (DownloadFault fault)
{
    std::lock_guard<std::mutex> l (lock);
    downloadFault = fault;
}

void FakeUpdateServer::setLatestDelayMs (int ms)
{
    std::lock_guard<std::mutex> l (lock);
    latestDelayMs = ms;
}

void FakeUpdateServer::addResource (const juce::String& brand, const juce::String& product, const juce::String& platform,
                                    const Resource& resource)
{
    std::lock_guard<std::mutex> l (lock);
    // Adding the same brand, product and platform again replaces the earlier entry, so a test can
    // swap a resource between cases.
    resources[brand + "/" + product + "/" + platform] = resource;
}

void FakeUpdateServer::removeResources()
{
    std::lock_guard<std::mutex> l (lock);
    resources.clear();
}

void FakeUpdateServer::setHandler (std::function<std::optional<Reply> (const Request&)> h)
{
    std::lock_guard<std::mutex> l (lock);
    handler = std::move (h);
}

std::vector<FakeUpdateServer::Request> FakeUpdateServer::getRequests() const
{
    std::lock_guard<std::mutex> l (lock);
    // Returns a copy, so callers can walk through it while the server thread goes on adding
    // requests.
    return requests;
}

int FakeUpdateServer::countRequests (const juce::String& pathStart) const
{
    int n = 0;
    // Matches the start of the path, so "auth/tokens" also counts "auth/tokens/n1/response": one
    // complete login adds 2.
    for (auto& r : getRequests())
        n += r.path().startsWith (pathStart) ? 1 : 0;
    return n;
}

void FakeUpdateServer::clearRequests()
{
    std::lock_guard<std::mutex> l (lock);
    requests.clear();
}

void FakeUpdateServer::serve()
{
    while (! stopping)
    {
        pollfd p { listener, POLLIN, 0 };
        // The short timeout is what lets the loop notice that it should stop when no client
        // connects.
        if (poll (&p, 1, 50) <= 0)
            continue;

        const int connection = accept (listener, nullptr, nullptr);
        if (connection < 0)
            continue;

        // Runs to its end before the next accept, so a delayed or stalled reply keeps later
        // clients waiting.
        handle (connection);
        close (connection);
    }
}

void FakeUpdateServer::handle (int connection)
{
    std::string raw;
    size_t headerEnd = std::string::npos;

    // The headers may arrive in several pieces, so reading goes on until the blank line that ends
    // them. A request that is too long or breaks off is dropped without a reply and isn't
    // recorded.
    while ((headerEnd = raw.find ("\r\n\r\n")) == std::string::npos)
        if (raw.size() > (size_t) maxRequestBytes || ! readSome (connection, raw, readTimeoutMs))
            return;

    Request request;
    const auto head = juce::StringArray::fromLines (juce::String (raw.substr (0, headerEnd)));
    const auto requestLine = juce::StringArray::fromTokens (head[0], " ", {});
    request.method = requestLine[0];
    request.target = requestLine[1];

    for (int i = 1; i < head.size(); ++i)
        if (head[i].contains (":"))
            request.headers.set (head[i].upToFirstOccurrenceOf (":", false, false).trim(),
                                 head[i].fromFirstOccurrenceOf (":", false, false).trim());

    // A missing or negative length becomes 0, and one above 1 MiB is cut to that limit.
    const auto bodyLength = (size_t) juce::jlimit (0, maxRequestBytes, request.headers["Content-Length"].getIntValue());
    // A client that sends this header may hold back its body until it gets the interim reply; 25
    // is that reply's length in bytes.
    if (request.headers["Expect"].equalsIgnoreCase ("100-continue"))
        sendAll (connection, "HTTP/1.1 100 Continue\r\n\r\n", 25);

    // The 4 is the length of the blank line's "\r\n\r\n". Part of the body may already have come
    // in with the headers, so only the remainder is read.
    while (raw.size() < headerEnd + 4 + bodyLength)
        if (! readSome (connection, raw, readTimeoutMs))
            return;

    request.body = juce::String::fromUTF8 (raw.data() + headerEnd + 4, (int) bodyLength);

    // Drops the query and the leading slash: "/api/v2/firmware/harlun/petrel/petrel/latest" leaves
    // five pieces, from "firmware" to "latest".
    auto pieces = juce::StringArray::fromTokens (request.target.upToFirstOccurrenceOf ("?", false, false), "/", {});
    pieces.removeEmptyStrings();
    if (pieces[0] == "api" && pieces[1] == "v2")
        pieces.removeRange (0, 2);
    // Decoded only after splitting, so an escaped slash stays inside its piece and doesn't add
    // another.
    for (auto& piece : pieces)
        piece = juce::URL::removeEscapeChars (piece);
    request.pieces = pieces;

    std::function<std::optional<Reply> (const Request&)> custom;
    {
        // The request is recorded before it is answered, so a test can see it while the reply is
        // still held back. The handler is copied and called outside the lock, since it may block
        // for seconds or call back into this object, which would deadlock.
        std::lock_guard<std::mutex> l (lock);
        requests.push_back (request);
        custom = handler;
    }

    std::optional<Reply> reply;
    if (custom != nullptr)
        reply = custom (request);

    send (connection, reply.has_value() ? *reply : route (request));
}

FakeUpdateServer::Reply FakeUpdateServer::route (const Request& request)
{
    const auto& p = request.pieces;

    // Both login steps come before the token check, as the client has no token yet. They also take
    // the mutex themselves, so they must be called before it is locked below.
    if (request.method == "POST" && p.size() == 2 && p[0] == "auth" && p[1] == "tokens")
        return login (request);

    if (request.method == "POST" && p.size() == 4 && p[0] == "auth" && p[1] == "tokens" && p[3] == "response")
        return loginResponse (request);

    // Five pieces form a "latest" query and six a binary with its version. An index past the end
    // of the array gives an empty string, so an empty path ends here too.
    if (p[0] != "firmware" || (p.size() != 5 && p.size() != 6))
        return Reply::json (404, object ({ { "error", "no such path" } }));

    if (request.headers["Authorization"] != "Bearer " + token)
        return Reply::json (401, object ({ { "error", "not logged in" } }));

    // Held until the return, because the iterator points into the map and the faults and the delay
    // are read as well. The content is copied into the reply, so sending needs no lock.
    std::lock_guard<std::mutex> l (lock);
    const auto found = resources.find (p[1] + "/" + p[2] + "/" + p[3]);

    if (p.size() == 5 && p[4] == "latest")
    {
        if (found == resources.end())
            return Reply::json (404, object ({ { "error", "no such resource" } }));

        const auto& r = found->second;
        auto* o = new juce::DynamicObject();
        o->setProperty ("version", r.version);
        o->setProperty ("checksum", r.checksum.isNotEmpty() ? r.checksum : juce::MD5 (r.content).toHexString());
        o->setProperty ("notes", r.notes);
        o->setProperty ("filename", r.filename);
        // Leaving the size out lets a test see how the client copes without it.
        if (r.announceBytes)
            o->setProperty ("bytes", (int) r.content.getSize());

        auto reply = Reply::json (200, juce::var (o));
        reply.delayMs = latestDelayMs;
        return reply;
    }

    // The version in the path must be the stored one; any other falls through to the 404 at the
    // end.
    if (p.size() == 6 && p[5] == "binary" && found != resources.end() && found->second.version == p[4])
    {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = found->second.content;
        const auto half = (int) reply.body.getSize() / 2;

        switch (downloadFault)
        {
            case DownloadFault::shortBody:
                // The full length is noted before the body is cut. With 5000 bytes the header says
                // 5000 and 2500 are sent.
                reply.announcedLength = (juce::int64) reply.body.getSize();
                reply.body.setSize ((size_t) half);
                break;
            // The body stays whole here, so the header still announces all of it: of 100000 bytes
            // 50000 go out before the connection is held.
            case DownloadFault::stall:       reply.stallAfterBytes = half; break;
            case DownloadFault::notFound:    return Reply::text (404, "<html>not found</html>");
            case DownloadFault::serverError: return Reply::text (500, "<html>broken</html>");
            case DownloadFault::none:        break;
        }
        return reply;
    }

    return Reply::json (404, object ({ { "error", "no such resource" } }));
}

FakeUpdateServer::Reply FakeUpdateServer::login (const Request& request)
{
    LoginFault fault;
    {
        std::lock_guard<std::mutex> l (lock);
        fault = loginFault;
    }

    // Checked ahead of the faults, so an unknown client gets a 401 whichever fault is set.
    if (request.json().getProperty ("client", {}).toString() != clientId)
        return Reply::json (401, object ({ { "error", "unknown client" } }));

    // Each salt is 16 hex digits, 8 bytes. The odd variants drop the last digit and leave 15,
    // which is no whole number of bytes.
    juce::String proofSalt = "a1b2c3d4e5f60718", salt = "0badc0ffee15900d";
    if (fault == LoginFault::emptySalt)
        salt = {};
    if (fault == LoginFault::oddSalt)
        salt = "0badc0ffee15900";
    if (fault == LoginFault::oddProofSalt)
        proofSalt = "a1b2c3d4e5f6071";

    // Computed after the salt may have been shortened, so it covers the proof salt that is
    // actually sent.
    auto proof = digest (clientKey, proofSalt);
    // The extra zero byte gives a digest that is well formed but wrong, so the client can only
    // reject it by comparing.
    if (fault == LoginFault::wrongProof)
        proof = digest (clientKey, "00" + proofSalt);
    if (fault == LoginFault::proofInUpperCase)
        proof = proof.toUpperCase();

    // These faults replace the whole reply; the remaining ones only altered a field above or leave
    // one out below.
    switch (fault)
    {
        case LoginFault::notJson:     return Reply::text (200, "<html>maintenance</html>");
        case LoginFault::serverError: return Reply::json (500, object ({ { "error", "down" } }));
        case LoginFault::noClient:    return Reply::json (200, object ({ { "responsePath", "auth/tokens/n1/response" } }));
        default:                      break;
    }

    auto challenge = object ({ { "proofSalt", proofSalt }, { "proof", proof }, { "salt", salt } });
    if (fault == LoginFault::noResponsePath)
        return Reply::json (200, object ({ { "client", challenge } }));

    return Reply::json (200, object ({ { "responsePath", "auth/tokens/n1/response" }, { "client", challenge } }));
}

FakeUpdateServer::Reply FakeUpdateServer::loginResponse (const Request& request)
{
    LoginFault fault;
    {
        std::lock_guard<std::mutex> l (lock);
        fault = loginFault;
    }

    // Expects the undamaged salt from login(), so the two literals have to change together. The
    // key is the same as for the proof, but the salt is another one.
    if (request.json().getProperty ("clientResponse", {}).toString() != digest (clientKey, "0badc0ffee15900d"))
        return Reply::json (401, object ({ { "error", "bad response" } }));

    if (fault == LoginFault::secondNotJson)
        return Reply::text (200, "<html>oops</html>");
    if (fault == LoginFault::noToken)
        return Reply::json (200, object ({ { "expires", 3600 } }));

    return Reply::json (200, object ({ { "token", token } }));
}

bool FakeUpdateServer::waitWhileOpen (int connection, int maxMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
    while (! stopping && juce::Time::getMillisecondCounter() < end)
    {
        pollfd p { connection, POLLIN, 0 };
        if (poll (&p, 1, 20) > 0)
        {
            char c;
            // Peeking tells a closed connection from waiting data without consuming any. The
            // result is false only when the client has gone; running out of time and stopping both
            // give true.
            if (recv (connection, &c, 1, MSG_PEEK) <= 0)
                return false; // the client gave up
        }
    }
    return true;
}

void FakeUpdateServer::send (int connection, const Reply& reply)
{
    if (reply.delayMs > 0 && ! waitWhileOpen (connection, reply.delayMs))
        return;

    // Only a negative value falls back to the body's size. noLength is negative as well, but then
    // the header is left out below and the client has just the closing connection to mark the end.
    const auto length = reply.announcedLength >= 0 ? reply.announcedLength : (juce::int64) reply.body.getSize();
    juce::String head;
    head << "HTTP/1.1 " << reply.status << " " << reasonFor (reply.status) << "\r\n"
         << "Content-Type: " << reply.contentType << "\r\n";
    if (reply.announcedLength != Reply::noLength)
        head << "Content-Length: " << length << "\r\n";
    head << "Connection: close\r\n";
    for (auto& key : reply.headers.getAllKeys())
        head << key << ": " << reply.headers[key] << "\r\n";
    head << "\r\n";

    if (! sendAll (connection, head.toRawUTF8(), head.getNumBytesAsUTF8()))
        return;

    // A stall point beyond the end of the body is cut to the body's size.
    const auto toSend = reply.stallAfterBytes >= 0 ? juce::jmin ((size_t) reply.stallAfterBytes, reply.body.getSize())
                                                   : reply.body.getSize();
    if (! sendAll (connection, reply.body.getData(), toSend))
        return;

    // A stalled connection stays open until the client leaves, the server stops or 20 seconds
    // pass. Otherwise the write side is shut, so the client sees the end of the data.
    if (reply.stallAfterBytes >= 0)
        waitWhileOpen (connection, maxStallMs);
    else
        shutdown (connection, SHUT_WR);
}
