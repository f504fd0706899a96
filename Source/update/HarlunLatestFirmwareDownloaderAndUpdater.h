#pragma once

#include "HarlunDownloadFirmwareAndInstallThread.h"
#include "HarlunVersionInfo.h"

/**
    Fetches newer firmware when the user presses Upgrade: queries on its own thread,
    offers the firmware with its release notes, downloads it into a temporary ".bin"
    file and hands that file to the callback on the message thread. The callback is
    called only after a successful, verified download.
*/
class HarlunLatestFirmwareDownloaderAndUpdater : private juce::Thread
{
public:
    using Callback = std::function<void (int result, juce::String file)>;

    HarlunLatestFirmwareDownloaderAndUpdater();
    ~HarlunLatestFirmwareDownloaderAndUpdater() override;

    /** Ignored, and the callback dropped, while a query runs. The device version may be
        written "1.4.0" or "v1.4.0"; empty counts as 0.0.0. */
    void checkForNewVersion (Callback callback, const juce::String& deviceName, const juce::String& familyName,
                             const juce::String& deviceVersion, bool showAlertWhenNoNewVersion);

    // Message thread only.
    void askUserAboutNewVersion (const juce::String& version, const juce::String& releaseNotes,
                                 const HarlunUtils::ResourceData& resource);
    void downloadAndInstall (const HarlunUtils::ResourceData& resource, const juce::File& target);

    bool isChecking() const { return isThreadRunning(); }
    HarlunDownloadFirmwareAndInstallThread* getDownloadThread() const { return downloadThread.get(); }

    static constexpr int stopTimeoutMs = 3000;

private:
    void run() override;
    void reportCheck (const HarlunVersionInfo* info, bool showAlerts);
    void downloadFinished();

    std::atomic<bool> showAlertWhenNoNew { false };
    juce::String deviceName, familyName, deviceVersion { "0.0.0" };
    std::unique_ptr<HarlunDownloadFirmwareAndInstallThread> downloadThread;
    Callback callback;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HarlunLatestFirmwareDownloaderAndUpdater)
    JUCE_DECLARE_NON_COPYABLE (HarlunLatestFirmwareDownloaderAndUpdater)
};
