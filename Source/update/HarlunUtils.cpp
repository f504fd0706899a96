/*
 * Talks to the update service over REST: a two-step login, a query for the latest resource and a
 * checked download. The token and the settings are process-wide values behind one lock, and the
 * operations copy them out first, so the lock is not held during a request. authenticate only
 * returns a token; it must be stored with setToken before lastResource or downloadResource can
 * succeed. lastResource fills in the version, checksum and size that downloadResource relies on,
 * and in between the caller must turn filename into a full local path.
 */
#include "HarlunUtils.h"
#include "UserPrompts.h"

#include <juce_cryptography/juce_cryptography.h>

using ferrocast::thirdpartycomponents::RestRequest;

namespace
{
// The statics are built on first call, which C++ makes thread-safe. sharedToken and sharedSettings
// hand out bare references, so their callers must hold this lock for as long as they touch them.
juce::CriticalSection& sharedLock()
{
    static juce::CriticalSection lock;
    return lock;
}

juce::String& sharedToken()
{
    static juce::String token;
    return token;
}

UpdateServiceSettings& sharedSettings()
{
    static UpdateServiceSettings settings;
    return settings;
}

int hexDigit (juce::juce_wchar c)
{
    return juce::CharacterFunctions::getHexDigitValue (c);
}

/** Compares without an early exit, so the time taken says nothing about where they differ. */
bool sameText (const juce::String& a, const juce::String& b)
{
    const auto* pa = a.toRawUTF8();
    const auto* pb = b.toRawUTF8();
    const auto la = strlen (pa), lb = strlen (pb);

    // The length decides when b merely extends a: for "ab" against "abc" the loop finds no
    // difference, and only the initial 1 makes the answer false. When b is the shorter one, its
    // absent bytes count as 0.
    unsigned difference = la == lb ? 0u : 1u;
    for (size_t i = 0; i < la; ++i)
        difference |= (unsigned) (juce::uint8) pa[i] ^ (unsigned) (juce::uint8) (i < lb ? pb[i] : 0);

    return difference == 0;
}

void logLoginFailure (const juce::String& why)
{
    // Never the key, the salts, the digests or the token.
    juce::Logger::writeToLog ("[Update] login failed: " + why);
}
} // namespace

size_t HarlunUtils::hex2bin (const juce::String& hex, char* out, size_t outSize)
{
    size_t written = 0;
    const int length = hex.length();

    // The index moves by two whatever the pair held, so a bad pair still yields a byte and the
    // later pairs stay aligned: "4g7f" gives 0x04 and 0x7f. Digits beyond outSize bytes are
    // ignored.
    for (int i = 0; i < length && written < outSize; i += 2)
    {
        int value = 0;
        for (int j = i; j < juce::jmin (i + 2, length); ++j)
        {
            const int digit = hexDigit (hex[j]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        out[written++] = (char) (juce::uint8) value;
    }

    return written;
}

juce::String HarlunUtils::loginDigest (const juce::String& key, const juce::String& salt)
{
    // The texts are joined before they are decoded, so a key with an odd number of digits pairs
    // its last digit with the salt's first: "abc" and "12" give the bytes ab, c1 and 02.
    const auto joined = key + salt;
    // Half the digits, rounded up, so that a lone last digit has room: 5 digits need 3 bytes.
    juce::MemoryBlock block ((size_t) (joined.length() + 1) / 2, true);
    const auto size = hex2bin (joined, static_cast<char*> (block.getData()), block.getSize());
    return juce::SHA256 (block.getData(), size).toHexString();
}

juce::String HarlunUtils::getToken()
{
    const juce::ScopedLock sl (sharedLock());
    return sharedToken();
}

void HarlunUtils::setToken (const juce::String& newToken)
{
    const juce::ScopedLock sl (sharedLock());
    sharedToken() = newToken;
}

void HarlunUtils::setSettings (const UpdateServiceSettings& newSettings)
{
    const juce::ScopedLock sl (sharedLock());
    sharedSettings() = newSettings;
}

UpdateServiceSettings HarlunUtils::getSettings()
{
    // The return value is copied before the lock is released, so the caller works on its own copy
    // while another thread may store new settings.
    const juce::ScopedLock sl (sharedLock());
    return sharedSettings();
}

void HarlunUtils::showCommunicationError (const juce::String& productName)
{
    const auto settings = getSettings();
    const auto elsewhere = "You can download the latest version of " + productName + " from " + settings.getWebsite() + ".";

    // Trying again changes nothing here: the person is told what is missing instead.
    if (const auto valid = settings.validate(); valid.failed())
    {
        // The cause is placed in the middle of a sentence, so only its first letter is lowered and
        // the rest is kept as it is.
        const auto cause = valid.getErrorMessage();
        Solvane::UserPrompts::get().showMessageBoxAsync (Solvane::UserPrompts::Icon::warning, "Update Service Not Configured",
                                                         "Solvane cannot ask the update service: " + cause.substring (0, 1).toLowerCase()
                                                             + cause.substring (1) + ".\n\n" + settings.describeWhereSet() + "\n\n"
                                                             + elsewhere,
                                                         "OK");
        return;
    }

    Solvane::UserPrompts::get().showMessageBoxAsync (Solvane::UserPrompts::Icon::warning, "Update Server Communication Error",
                                                     "Failed to communicate with the Solvane update server.\n"
                                                     "Please try again in a few minutes.\n\n"
                                                     "If this problem persists you can download the latest version of "
                                                         + productName + " from " + getSettings().getWebsite(),
                                                     "OK");
}

bool HarlunUtils::isPlainFileName (const juce::String& name)
{
    // The comparison with the trimmed text refuses whitespace at either end: " a.zip" fails, while
    // "a b.zip" passes.
    if (name.isEmpty() || name == "." || name == ".." || name.trim() != name)
        return false;

    for (auto c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f)
            return false;

    return true;
}

juce::String HarlunUtils::resourcePath (const ResourceData& record, const juce::String& last)
{
    // Each piece is escaped on its own, so a slash inside it becomes %2F and not a further path
    // level. last is appended as it stands because downloadResource passes a text with a slash of
    // its own, having escaped the version itself.
    const auto piece = [] (const juce::String& s) { return juce::URL::addEscapeChars (s, false); };
    return "/firmware/" + piece (record.brand) + "/" + piece (record.product) + "/" + piece (record.platform) + "/" + last;
}

RestRequest HarlunUtils::baseRequest (const UpdateServiceSettings& settings)
{
    RestRequest request { juce::URL (settings.address) };
    request.stallTimeoutMs = settings.stallTimeoutMs;
    request.maxDownloadBytes = settings.maxDownloadBytes;
    return request;
}

// Both sides prove that they know the key without it being sent. The client identifier brings back
// a proof and two salts; the proof must equal our digest over proofSalt, and only then is our
// digest over salt posted to responsePath in exchange for the token. Failures on the way are
// logged and give an empty text. A successful second reply without a text token also gives an
// empty text, but logs nothing.
juce::String HarlunUtils::authenticate()
{
    const auto settings = getSettings();
    const auto valid = settings.validate();
    if (valid.failed())
    {
        logLoginFailure (valid.getErrorMessage());
        return {};
    }

    auto base = baseRequest (settings);
    base.headers.set ("Content-Type", "application/json");

    const auto first = base.post ("auth/tokens").field ("client", settings.clientId).execute();
    if (first.result.failed() || first.status < 200 || first.status > 299)
    {
        logLoginFailure (first.result.failed() ? first.result.getErrorMessage() : "HTTP status " + juce::String (first.status));
        return {};
    }

    // A raw pointer to an object that first.body keeps alive, so first must outlast its use. It is
    // null when the property is absent or not an object.
    const auto* client = first.body.getProperty ("client", {}).getDynamicObject();
    if (client == nullptr)
    {
        logLoginFailure ("the reply holds no client challenge");
        return {};
    }

    // Only texts count: a number or a null becomes empty and is then treated like an absent field.
    const auto text = [] (const juce::var& v) { return v.isString() ? v.toString() : juce::String(); };
    const auto responsePath = text (first.body.getProperty ("responsePath", {}));
    const auto proofSalt = text (client->getProperty ("proofSalt"));
    // Compared byte by byte with a lower-case digest, so a proof in upper-case hex does not match.
    const auto proof = text (client->getProperty ("proof"));
    const auto salt = text (client->getProperty ("salt"));

    if (responsePath.isEmpty() || proofSalt.isEmpty() || proof.isEmpty() || salt.isEmpty())
    {
        logLoginFailure ("the challenge is incomplete");
        return {};
    }

    // Salts are whole bytes; anything else is a malformed challenge.
    if (proofSalt.length() % 2 != 0 || salt.length() % 2 != 0)
    {
        logLoginFailure ("the challenge salts are malformed");
        return {};
    }

    // The server must show that it knows the key before we answer.
    if (! sameText (loginDigest (settings.clientKey, proofSalt), proof))
    {
        logLoginFailure ("the server's proof does not match");
        return {};
    }

    const auto second = base.post (responsePath).field ("clientResponse", loginDigest (settings.clientKey, salt)).execute();
    if (second.result.failed() || second.status < 200 || second.status > 299)
    {
        logLoginFailure (second.result.failed() ? second.result.getErrorMessage() : "HTTP status " + juce::String (second.status));
        return {};
    }

    return text (second.body.getProperty ("token", {}));
}

juce::Result HarlunUtils::lastResource (ResourceData& record)
{
    const auto settings = getSettings();
    auto request = baseRequest (settings);
    request.headers.set ("Content-Type", "application/json");

    const auto token = getToken();
    if (token.isEmpty())
        return juce::Result::fail (notValidTokenText);

    request.headers.set ("Accept", "application/json");
    request.headers.set ("Authorization", "Bearer " + token);
    request.verb = "GET";
    request.endpoint = resourcePath (record, "latest");

    const auto reply = request.execute();
    // A reply with another status skips this block and still returns success; fetch recognises it
    // by the version that is still empty.
    if (reply.result.wasOk() && reply.status == 200)
    {
        const auto& body = reply.body;
        const auto text = [&body] (const char* key)
        {
            const auto v = body.getProperty (key, {});
            return v.isString() ? v.toString() : juce::String();
        };

        record.version = text ("version");
        record.checksum = text ("checksum");
        record.notes = text ("notes");
        record.filename = text ("filename");

        const auto bytes = body.getProperty ("bytes", {});
        // The range is checked as a 64-bit value before narrowing: 3000000000 does not fit an int
        // and is recorded as -1, the same as a size that is absent or not a whole number.
        const bool isCount = (bytes.isInt() || bytes.isInt64()) && (juce::int64) bytes >= 0
                             && (juce::int64) bytes <= std::numeric_limits<int>::max();
        record.bytes = isCount ? (int) bytes : -1;
    }

    return reply.result;
}

juce::Result HarlunUtils::downloadResource (ResourceData& record, UpdateProgress* progress, bool replaceExisting)
{
    const auto token = getToken();
    if (token.isEmpty())
        return juce::Result::fail (noTokenText);
    if (record.version.isEmpty())
        return juce::Result::fail (noResourceText);

    // The version comes from the server and becomes a path piece: it must stay one piece.
    if (! isPlainFileName (record.version))
        return juce::Result::fail ("The update server named an unusable version");

    // A bare name, as the server normally supplies it, is refused here; the caller must have put
    // the full destination path in its place.
    if (! juce::File::isAbsolutePath (record.filename))
        return juce::Result::fail ("No file to download into");

    const juce::File target (record.filename);
    // Tested before the request, so that a known clash does not cost a whole download.
    if (target.exists() && ! replaceExisting)
        return juce::Result::fail (fileInTheWayText + target.getFileName());

    const auto settings = getSettings();
    auto request = baseRequest (settings);
    request.headers.set ("Accept", "application/json");
    request.headers.set ("Authorization", "Bearer " + token);
    request.verb = "GET";
    request.endpoint = resourcePath (record, juce::URL::addEscapeChars (record.version, false) + "/binary");

    // Nothing unverified ever stands under the target's name.
    const auto partial = target.getSiblingFile ("." + target.getFileName() + ".part").getNonexistentSibling (false);
    // partial has an unused name in the target's own folder, so no leftover is overwritten and the
    // final move stays within that folder. The expected size passed along is -1 when the service
    // gave no usable one.
    const auto reply = request.executeGet (partial, progress, record.bytes);

    auto result = reply.result;
    // The hash is only computed after a successful transfer. The match is exact against lower-case
    // hex, so a resource that came without a checksum always fails.
    if (result.wasOk() && juce::MD5 (partial).toHexString() != record.checksum)
        result = juce::Result::fail (badChecksumText);

    // Asked again because a file may have appeared during the download, and moveFileTo would
    // replace it.
    if (result.wasOk() && (! replaceExisting && target.exists()))
        result = juce::Result::fail (fileInTheWayText + target.getFileName());

    if (result.wasOk() && ! partial.moveFileTo (target))
        result = juce::Result::fail ("The download could not be moved into place: " + target.getFullPathName());

    // The steps after the request record their failure in result and do not return early, so each
    // of them reaches this removal.
    if (result.failed())
        partial.deleteFile();

    return result;
}
