#pragma once

#include "RestRequest.h"
#include "UpdateServiceSettings.h"

/**
    The client side of the maker's update service: a challenge login that yields a
    bearer token, the query for the latest resource of a brand, product and platform,
    and the download of that resource with an MD5 check. Everything is static and runs
    on update worker threads; the token and the settings are shared under a lock.
*/
class HarlunUtils
{
public:
    /** One resource of the service. */
    struct ResourceData
    {
        juce::String brand;
        juce::String product;
        juce::String platform;
        juce::String version;
        juce::String checksum;
        juce::String notes;
        juce::String filename; // the server's name; before a download, the full local path to write
        int bytes = -1;
    };

    /** Decodes pairs of hex digits into out, at most outSize bytes; a lone last digit
        makes one byte, and a pair stops at its first non-hex character (none: 0).
        Returns the number of bytes written. */
    static size_t hex2bin (const juce::String& hex, char* out, size_t outSize);

    /** Logs in and returns the bearer token, or an empty text when the login failed.
        The caller stores it (setToken). */
    static juce::String authenticate();

    /** Fills version, checksum, notes, bytes and filename of the latest resource. A reply
        other than 200 leaves them untouched and still succeeds. */
    static juce::Result lastResource (ResourceData& record);

    /** Writes the resource to the path in filename and verifies its MD5. The bytes go to a
        temporary file beside it first, which replaces the target only once its checksum
        matched and is removed otherwise. An existing file at the path is replaced only when
        replaceExisting is set (the caller has asked the person); otherwise the download fails. */
    static juce::Result downloadResource (ResourceData& record, UpdateProgress* progress, bool replaceExisting = false);

    /** The process-wide token, empty until a login succeeded. */
    static juce::String getToken();
    static void setToken (const juce::String& newToken);

    /** The service every operation talks to. */
    static void setSettings (const UpdateServiceSettings& newSettings);
    static UpdateServiceSettings getSettings();

    /** True for a name that names a file directly inside a folder: not empty, not "." or "..",
        no separators, no drive or control characters. */
    static bool isPlainFileName (const juce::String& name);

    /** Tells the user the update server could not be reached and where else to get the product; when the
        service is not configured so that it can be asked, that is the cause the user is told. */
    static void showCommunicationError (const juce::String& productName);

    /** The query path of a resource below the base address; each piece is escaped. */
    static juce::String resourcePath (const ResourceData& record, const juce::String& last);

    /** The SHA-256, as lower-case hex, of the bytes that the joined hex texts key and salt stand for. */
    static juce::String loginDigest (const juce::String& key, const juce::String& salt);

    // Failure texts.
    static constexpr const char* notValidTokenText = "not valid token";
    static constexpr const char* noTokenText = "no token";
    static constexpr const char* noResourceText = "no lastResource info";
    static constexpr const char* badChecksumText = "bad checksum";
    static constexpr const char* fileInTheWayText = "A file of the same name is already there: ";

private:
    static ferrocast::thirdpartycomponents::RestRequest baseRequest (const UpdateServiceSettings& settings);
};
