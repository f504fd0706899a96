/*
 * Gathers the update service's settings and judges whether they are fit to use. load() takes each
 * value from the environment first and the settings file second, and keeps the default limits
 * where neither gives a positive number. It rejects nothing itself, so validate() has to be asked
 * before a login; that stops at the first problem, going from address to identifier to key. The
 * address check rests on hostOf(), which cuts the host out of the text.
 */
#include "UpdateServiceSettings.h"

namespace
{
juce::String pick (juce::PropertiesFile* settings, const char* key, const char* env)
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable (env, {});
    // An unset variable and an empty one look the same here, so setting a variable to nothing
    // brings back the settings file's value rather than clearing it.
    if (fromEnvironment.isNotEmpty())
        return fromEnvironment.trim();

    return settings != nullptr ? settings->getValue (key).trim() : juce::String();
}

bool isHexText (const juce::String& text)
{
    // containsOnly() holds for an empty text, so the first test is what makes a missing key fail.
    return text.isNotEmpty() && text.containsOnly ("0123456789abcdefABCDEF");
}
} // namespace

UpdateServiceSettings UpdateServiceSettings::load (juce::PropertiesFile* settings)
{
    UpdateServiceSettings s;
    if (settings != nullptr)
        s.settingsFile = settings->getFile();
    s.address = pick (settings, addressKey, addressEnv);
    s.clientId = pick (settings, clientIdKey, clientIdEnv);
    s.clientKey = pick (settings, clientKeyKey, clientKeyEnv);
    s.website = pick (settings, websiteKey, websiteEnv);

    // Text that does not start with a number reads as 0 and so leaves the default, as 0 and
    // negative values do.
    const auto timeout = pick (settings, stallTimeoutKey, stallTimeoutEnv);
    if (timeout.isNotEmpty() && timeout.getIntValue() > 0)
        s.stallTimeoutMs = timeout.getIntValue();

    const auto maxDownload = pick (settings, maxDownloadKey, maxDownloadEnv);
    if (maxDownload.isNotEmpty() && maxDownload.getLargeIntValue() > 0)
        s.maxDownloadBytes = maxDownload.getLargeIntValue();

    return s;
}

juce::String UpdateServiceSettings::hostOf (const juce::String& address)
{
    const auto schemeEnd = address.indexOf ("://");
    if (schemeEnd <= 0)
        return {};

    // The authority ends at the first "/", "?" or "#"; the host follows its last "@".
    auto authority = address.substring (schemeEnd + 3);
    const auto end = authority.indexOfAnyOf ("/?#");
    if (end >= 0)
        authority = authority.substring (0, end);
    // Done after the path is cut off, so an "@" in the path is not taken for the end of the user
    // information. With no "@" the text stays whole.
    authority = authority.fromLastOccurrenceOf ("@", false, false);

    // An IPv6 host has colons of its own: cutting at the first ":" would turn "[::1]:8080" into
    // "[". Without a closing bracket there is no host.
    if (authority.startsWithChar ('['))
    {
        const auto close = authority.indexOfChar (']');
        return close > 0 ? authority.substring (0, close + 1).toLowerCase() : juce::String();
    }

    return authority.upToFirstOccurrenceOf (":", false, false).toLowerCase();
}

bool UpdateServiceSettings::isAcceptableAddress (const juce::String& address)
{
    const auto scheme = address.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
    const auto host = hostOf (address);

    // Characters that parsers disagree about could send the request elsewhere than checked here.
    if (host.isEmpty() || host == "[]" || address.containsAnyOf (" \t\r\n\\"))
        return false;

    if (scheme == "https")
        return true;

    // Plain http would carry the token in clear; only a service on this machine may use it.
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

juce::Result UpdateServiceSettings::validate() const
{
    if (address.isEmpty())
        return juce::Result::fail ("No update service address is configured");

    if (! isAcceptableAddress (address))
        return juce::Result::fail ("The update service address must use https");

    if (clientId.isEmpty())
        return juce::Result::fail ("No update service client identifier is configured");

    // Two digits make a byte, so "a1b2" passes and "a1b" does not.
    if (! isHexText (clientKey) || clientKey.length() % 2 != 0)
        return juce::Result::fail ("The update service client key is missing or not hexadecimal");

    return juce::Result::ok();
}

juce::String UpdateServiceSettings::describeWhereSet() const
{
    // Without a file read, the application's own: "Solvane.settings" in the user's configuration folder.
    const auto file = settingsFile != juce::File()
                          ? settingsFile
                          : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Solvane.settings");
    return juce::String ("Set ") + addressKey + ", " + clientIdKey + " and " + clientKeyKey + " in \"" + file.getFullPathName()
           + "\" (or the environment variables " + addressEnv + ", " + clientIdEnv + " and " + clientKeyEnv
           + "), then start Solvane again.";
}

juce::String UpdateServiceSettings::getWebsite() const
{
    return website.isNotEmpty() ? website : juce::String ("the Harlun website");
}
