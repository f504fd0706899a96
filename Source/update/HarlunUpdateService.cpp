/*
 * Routes the hub's update requests to a list of firmware version checks, one firmware downloader
 * and one application updater. The settings are stored process-wide in HarlunUtils while the
 * service is constructed, ahead of the workers it creates. The downloader and the updater are made
 * by their getters on first request, without a lock, whereas each version check adds a new entry
 * that stays in the list until the service is destroyed.
 */
#include "HarlunUpdateService.h"

HarlunUpdateService::HarlunUpdateService (juce::PropertiesFile* settings)
    : HarlunUpdateService (UpdateServiceSettings::load (settings))
{
}

HarlunUpdateService::HarlunUpdateService (const UpdateServiceSettings& settings)
{
    // Stored even when validation fails, because showCommunicationError reads them back to tell
    // the person what is missing.
    HarlunUtils::setSettings (settings);

    const auto valid = settings.validate();
    if (valid.failed())
        juce::Logger::writeToLog ("[Update] the update service is not usable: " + valid.getErrorMessage());
}

HarlunUpdateService::~HarlunUpdateService()
{
    applicationUpdater.reset();
    firmwareDownloader.reset();
    firmwareChecks.clear();
}

void HarlunUpdateService::startFirmwareVersionCheck (ConnectedDevice& device, SolvanePanel& panel)
{
    // add returns the pointer it was given, so the thread starts only once the array owns it.
    // Repeated calls for one device are not merged: each starts another check.
    firmwareChecks.add (new HarlunLatestFirmwareVersionChecker (device, panel))->startThread();
}

void HarlunUpdateService::downloadFirmware (DownloadCallback callback, const juce::String& deviceName,
                                            const juce::String& familyName, const juce::String& currentVersion,
                                            bool reportToUser)
{
    downloadFirmwareFor ({}, std::move (callback), deviceName, familyName, currentVersion, reportToUser);
}

void HarlunUpdateService::downloadFirmwareFor (const juce::String& controller, DownloadCallback callback,
                                               const juce::String& deviceName, const juce::String& familyName,
                                               const juce::String& currentVersion, bool reportToUser, EndingNote noteWithoutFile)
{
    getFirmwareDownloader().checkForNewVersion (std::move (callback), deviceName, familyName, currentVersion, reportToUser,
                                                controller, std::move (noteWithoutFile));
}

void HarlunUpdateService::checkForNewApplicationVersion (bool showAlertWhenNoNewVersion)
{
    getApplicationUpdater().checkForNewVersion (showAlertWhenNoNewVersion);
}

HarlunLatestFirmwareDownloaderAndUpdater& HarlunUpdateService::getFirmwareDownloader()
{
    if (firmwareDownloader == nullptr)
        firmwareDownloader = std::make_unique<HarlunLatestFirmwareDownloaderAndUpdater>();
    return *firmwareDownloader;
}

HarlunLatestVersionCheckerAndUpdater& HarlunUpdateService::getApplicationUpdater()
{
    if (applicationUpdater == nullptr)
        applicationUpdater = std::make_unique<HarlunLatestVersionCheckerAndUpdater>();
    return *applicationUpdater;
}
