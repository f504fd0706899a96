#pragma once

#include "update/UpdateServiceSettings.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/**
    A stand-in for the maker's update service: a small HTTP/1.1 server on 127.0.0.1
    (port chosen by the system) that runs on its own thread and answers one connection
    at a time. It speaks the challenge login, the latest-resource query and the binary
    download, and misbehaves on request. Every request is recorded.
*/
class FakeUpdateServer
{
public:
    struct Request
    {
        juce::String method;
        juce::String target;      // as sent, escapes included
        juce::StringArray pieces; // decoded path pieces below "/api/v2"
        juce::StringPairArray headers;
        juce::String body;

        juce::var json() const { return juce::JSON::parse (body); }
        juce::String path() const { return pieces.joinIntoString ("/"); }
    };

    struct Reply
    {
        int status = 200;
        juce::String contentType = "application/json";
        juce::MemoryBlock body;
        juce::StringPairArray headers;
        juce::int64 announcedLength = -1; // Content-Length to send; -1: the body's size; noLength: none
        int stallAfterBytes = -1;         // send this much of the body, then hold the connection
        int delayMs = 0;                  // wait before answering

        static constexpr juce::int64 noLength = -2;

        static Reply json (int status, const juce::var& value);
        static Reply text (int status, const juce::String& text);
        static Reply redirect (int status, const juce::String& location);
    };

    /** How the login challenge goes wrong. */
    enum class LoginFault
    {
        none,
        wrongProof,
        proofInUpperCase,
        emptySalt,
        oddSalt,
        oddProofSalt,
        noClient,
        noResponsePath,
        notJson,
        serverError,
        noToken,
        secondNotJson
    };

    /** How the binary download goes wrong. */
    enum class DownloadFault
    {
        none,
        shortBody,   // announces the whole length, sends half, closes
        stall,       // sends half, then holds the connection
        notFound,
        serverError
    };

    struct Resource
    {
        juce::String version, notes, filename;
        juce::MemoryBlock content;
        juce::String checksum;       // empty: the MD5 of the content
        bool announceBytes = true;
    };

    FakeUpdateServer();
    ~FakeUpdateServer();

    int getPort() const { return port; }
    juce::String getOrigin() const { return "http://127.0.0.1:" + juce::String (port); }
    juce::String getBaseAddress() const { return getOrigin() + "/api/v2"; }

    /** Settings that reach this server with its client identifier and key. */
    UpdateServiceSettings settings (int stallTimeoutMs = 20000) const;

    void setLoginFault (LoginFault fault);
    void setDownloadFault (DownloadFault fault);
    void setLatestDelayMs (int ms);
    void addResource (const juce::String& brand, const juce::String& product, const juce::String& platform,
                      const Resource& resource);
    void removeResources();

    /** Answers every request for which it returns a reply, before the service itself. */
    void setHandler (std::function<std::optional<Reply> (const Request&)> handler);

    std::vector<Request> getRequests() const;
    int countRequests (const juce::String& pathStart) const;
    int countLogins() const { return countRequests ("auth/tokens"); }
    void clearRequests();

    static const juce::String clientId;
    static const juce::String clientKey;
    static const juce::String token;

    /** The login digest, computed here independently of the client. */
    static juce::String digest (const juce::String& keyHex, const juce::String& saltHex);

private:
    void serve();
    void handle (int connection);
    Reply route (const Request& request);
    Reply login (const Request& request);
    Reply loginResponse (const Request& request);
    void send (int connection, const Reply& reply);
    bool waitWhileOpen (int connection, int maxMs);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::thread thread;

    mutable std::mutex lock;
    std::vector<Request> requests;
    std::function<std::optional<Reply> (const Request&)> handler;
    LoginFault loginFault = LoginFault::none;
    DownloadFault downloadFault = DownloadFault::none;
    int latestDelayMs = 0;
    std::map<juce::String, Resource> resources; // keyed "brand/product/platform"
};
