#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Where the maker's update service lives and how this installation identifies itself.
    The values belong to the deployment: they come from the application's settings file,
    and environment variables of the same meaning override them (tests use those).
    The client key is a secret: nothing logs or shows it.
*/
struct UpdateServiceSettings
{
    juce::String address;     // base address, ending in "/api/v2"
    juce::String clientId;
    juce::String clientKey;   // hexadecimal text, never sent
    juce::String website;     // named in the messages that send the user elsewhere
    int stallTimeoutMs = defaultStallTimeoutMs;
    juce::int64 maxDownloadBytes = defaultMaxDownloadBytes;
    juce::File settingsFile;  // the file they were read from; none when they came from elsewhere

    /** A request that receives nothing for this long is abandoned. */
    static constexpr int defaultStallTimeoutMs = 30000;

    /** The largest download, and the most an archive may unpack to, when the service states no size. */
    static constexpr juce::int64 defaultMaxDownloadBytes = (juce::int64) 1024 * 1024 * 1024;

    /** Settings-file keys and their environment overrides. */
    static constexpr const char* addressKey = "UpdateServiceAddress";
    static constexpr const char* clientIdKey = "UpdateServiceClientId";
    static constexpr const char* clientKeyKey = "UpdateServiceClientKey";
    static constexpr const char* websiteKey = "UpdateServiceWebsite";
    static constexpr const char* stallTimeoutKey = "UpdateServiceStallTimeoutMs";
    static constexpr const char* maxDownloadKey = "UpdateServiceMaxDownloadBytes";

    static constexpr const char* addressEnv = "SOLVANE_UPDATE_ADDRESS";
    static constexpr const char* clientIdEnv = "SOLVANE_UPDATE_CLIENT_ID";
    static constexpr const char* clientKeyEnv = "SOLVANE_UPDATE_CLIENT_KEY";
    static constexpr const char* websiteEnv = "SOLVANE_UPDATE_WEBSITE";
    static constexpr const char* stallTimeoutEnv = "SOLVANE_UPDATE_STALL_TIMEOUT_MS";
    static constexpr const char* maxDownloadEnv = "SOLVANE_UPDATE_MAX_DOWNLOAD_BYTES";

    /** Reads the settings file (may be null), then the environment overrides. */
    static UpdateServiceSettings load (juce::PropertiesFile* settings);

    /** Success when a login can be tried: an https address (plain http only to this machine),
        a client identifier and a key of whole hexadecimal bytes. The message never holds the key. */
    juce::Result validate() const;

    /** True for https addresses, and for http addresses of this machine's loopback interface. */
    static bool isAcceptableAddress (const juce::String& address);

    /** The host an address connects to, lower case: what follows any user information
        ("user:pass@"), without the port; an IPv6 host keeps its brackets ("[::1]"). Empty
        when the address has no host. */
    static juce::String hostOf (const juce::String& address);

    /** Where a person sets the service up, for a message that says it is not: the keys, the settings file
        (the application's own when none was read) and the environment variables that override them. */
    juce::String describeWhereSet() const;

    /** The website text, or a neutral stand-in when none is configured. */
    juce::String getWebsite() const;
};
