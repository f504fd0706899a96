/*
 * Turns the service's latest-resource reply into a version record and compares its version with an
 * installed one. fetch logs in only when no shared token is held, and returns null unless a
 * version came back; the two named fetches merely choose the query pieces. isNewer does the
 * comparing for both the application and the firmware question.
 */
#include "HarlunVersionInfo.h"

namespace
{
int versionField (const juce::StringArray& fields, int index)
{
    // A field that is absent reads as an empty text and so as 0, which makes "1.4" equal to
    // "1.4.0". Letters after the digits are ignored: "2b" counts as 2.
    return fields[index].getIntValue();
}
} // namespace

std::unique_ptr<HarlunVersionInfo> HarlunVersionInfo::fetch (const juce::String& brand, const juce::String& product,
                                                             const juce::String& platform)
{
    HarlunUtils::ResourceData record;

    if (HarlunUtils::getToken().isEmpty())
    {
        // Concurrent checks may each log in; a failed login never clears a token another one got.
        const auto token = HarlunUtils::authenticate();
        if (token.isEmpty())
            return {};
        HarlunUtils::setToken (token);
    }

    record.brand = brand.toLowerCase();
    record.product = product.toLowerCase();
    record.platform = platform.toLowerCase();

    if (HarlunUtils::lastResource (record).failed() || record.version.isEmpty())
        return {};

    auto info = std::make_unique<HarlunVersionInfo>();
    info->versionString = record.version;
    info->releaseNotes = record.notes;
    info->resource = record;
    return info;
}

std::unique_ptr<HarlunVersionInfo> HarlunVersionInfo::fetchLatestCCFromUpdateServer()
{
    return fetch (brandName, applicationProduct, applicationPlatform);
}

std::unique_ptr<HarlunVersionInfo> HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer (const juce::String& deviceName,
                                                                                           const juce::String& familyName)
{
    return fetch (brandName, familyName, deviceName);
}

bool HarlunVersionInfo::isNewer (const juce::String& latest, const juce::String& current)
{
    const auto l = juce::StringArray::fromTokens (latest, ".", {});
    const auto c = juce::StringArray::fromTokens (current, ".", {});

    // i settles on the first field that differs, or on the third when the first two agree. For
    // 1.5.0 against 1.4.9 that is field 1, so 4 is compared with 5 and the 9 plays no part.
    int i = 0;
    if (versionField (c, 0) == versionField (l, 0))
        i = versionField (c, 1) == versionField (l, 1) ? 2 : 1;

    return versionField (c, i) < versionField (l, i);
}

bool HarlunVersionInfo::isNewerVersionThanCurrent() const
{
    return isNewer (versionString, currentApplicationVersion());
}

bool HarlunVersionInfo::isFirmwareNewerVersionThanCurrent (const juce::String& deviceVersion) const
{
    return isNewer (versionString, deviceVersion);
}

juce::String HarlunVersionInfo::versionTextFromPacked (int v)
{
    if (v < 0)
        return {};
    // Each field is one byte, and bits above the lowest 24 are dropped: 0x01010400 also gives
    // "1.4.0".
    return juce::String ((v >> 16) & 0xff) + "." + juce::String ((v >> 8) & 0xff) + "." + juce::String (v & 0xff);
}
