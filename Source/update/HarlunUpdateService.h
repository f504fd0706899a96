#pragma once

#include "HarlunLatestFirmwareDownloaderAndUpdater.h"
#include "HarlunLatestFirmwareVersionChecker.h"
#include "HarlunLatestVersionCheckerAndUpdater.h"
#include "UpdateService.h"

/**
    The maker's update service behind the hub's UpdateService interface. Owns the
    firmware checks (one per model, started by the hub), the firmware downloader and
    the application updater, each created on first use. Destroying it ends every check
    and download.
*/
class HarlunUpdateService : public UpdateService
{
public:
    /** Reads the service's address, client identifier and key from the settings file
        (may be null) and the environment. */
    explicit HarlunUpdateService (juce::PropertiesFile* settings);
    explicit HarlunUpdateService (const UpdateServiceSettings& settings);
    ~HarlunUpdateService() override;

    void startFirmwareVersionCheck (ConnectedDevice& device, SolvanePanel& panel) override;
    void downloadFirmware (DownloadCallback callback, const juce::String& deviceName, const juce::String& familyName,
                           const juce::String& currentVersion, bool reportToUser) override;
    void downloadFirmwareFor (const juce::String& controller, DownloadCallback callback, const juce::String& deviceName,
                              const juce::String& familyName, const juce::String& currentVersion, bool reportToUser,
                              EndingNote noteWithoutFile = {}) override;
    void checkForNewApplicationVersion (bool showAlertWhenNoNewVersion) override;

    HarlunLatestFirmwareDownloaderAndUpdater& getFirmwareDownloader();
    HarlunLatestVersionCheckerAndUpdater& getApplicationUpdater();
    int getNumFirmwareChecks() const { return firmwareChecks.size(); }
    HarlunLatestFirmwareVersionChecker* getFirmwareCheck (int index) const { return firmwareChecks[index]; }

private:
    juce::OwnedArray<HarlunLatestFirmwareVersionChecker> firmwareChecks;
    std::unique_ptr<HarlunLatestFirmwareDownloaderAndUpdater> firmwareDownloader;
    std::unique_ptr<HarlunLatestVersionCheckerAndUpdater> applicationUpdater;

    JUCE_DECLARE_NON_COPYABLE (HarlunUpdateService)
};
