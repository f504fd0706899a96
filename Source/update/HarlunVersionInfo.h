#pragma once

#include "HarlunUtils.h"

/**
    The latest resource the update service offers for one brand, product and platform,
    and the two questions asked of it: is the application older, is a device's firmware
    older. The fetches are the only place that logs in and forms the query pieces.
*/
class HarlunVersionInfo
{
public:
    juce::String versionString;
    juce::String releaseNotes;
    HarlunUtils::ResourceData resource;

    /** Logs in when no token is held, then asks for the latest resource. Empty when there is
        nothing to know: no login, no connection, no resource or an empty version. */
    static std::unique_ptr<HarlunVersionInfo> fetch (const juce::String& brand, const juce::String& product,
                                                     const juce::String& platform);

    /** The application package. */
    static std::unique_ptr<HarlunVersionInfo> fetchLatestCCFromUpdateServer();

    /** A controller's firmware: the product piece is its family, the platform piece its name. */
    static std::unique_ptr<HarlunVersionInfo> fetchLatestFirmwareFromUpdateServer (const juce::String& deviceName,
                                                                                   const juce::String& familyName);

    bool isNewerVersionThanCurrent() const;
    bool isFirmwareNewerVersionThanCurrent (const juce::String& deviceVersion) const;

    /** Whether latest is newer than current, over the first three numeric fields. */
    static bool isNewer (const juce::String& latest, const juce::String& current);

    /** "1.4.0" for 0x010400; empty for a version not known (negative). */
    static juce::String versionTextFromPacked (int packedVersion);

    /** The application's own version. */
    static juce::String currentApplicationVersion() { return JUCE_APPLICATION_VERSION_STRING; }

    static constexpr const char* brandName = "harlun";
    static constexpr const char* applicationProduct = "solvane";
    static constexpr const char* applicationPlatform = "osx";
};
