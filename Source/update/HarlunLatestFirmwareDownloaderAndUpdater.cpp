#include "HarlunLatestFirmwareDownloaderAndUpdater.h"
#include "FirmwareUpdateDialog.h"
#include "UserPrompts.h"

using Solvane::UserPrompts;

HarlunLatestFirmwareDownloaderAndUpdater::HarlunLatestFirmwareDownloaderAndUpdater() : juce::Thread ("FirmwareDownloader")
{
    // Created here, on the message thread, before any worker copies it.
    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> { this };
}

HarlunLatestFirmwareDownloaderAndUpdater::~HarlunLatestFirmwareDownloaderAndUpdater()
{
    // Never killed: a killed query could go on and write to what has gone by then. Asked to stop, the query
    // ends by itself (its request's watchdog cancels the stream at once), however slow the machine.
    stopThread (-1);
    masterReference.clear();
    callback = nullptr;
    downloadThread.reset();
}

void HarlunLatestFirmwareDownloaderAndUpdater::checkForNewVersion (Callback cb, const juce::String& name,
                                                                   const juce::String& family, const juce::String& version,
                                                                   bool showAlerts, const juce::String& forController)
{
    if (busy || isThreadRunning())
    {
        if (cb != nullptr)
            juce::MessageManager::callAsync ([cb] { cb (0, {}); });
        return;
    }

    busy = true;
    callback = std::move (cb);
    deviceName = name;
    familyName = family;
    controller = forController;
    // The panel shows versions as "v1.4.0"; the comparison wants the digits.
    deviceVersion = version.trim().trimCharactersAtStart ("vV");
    showAlertWhenNoNew = showAlerts;
    startThread (juce::Thread::Priority::highest);
}

void HarlunLatestFirmwareDownloaderAndUpdater::run()
{
    auto info = HarlunVersionInfo::fetchLatestFirmwareFromUpdateServer (deviceName, familyName);
    if (threadShouldExit())
        return;

    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> self (this);
    const bool showAlerts = showAlertWhenNoNew;
    std::shared_ptr<const HarlunVersionInfo> shared (std::move (info));

    juce::MessageManager::callAsync ([self, shared, showAlerts]
    {
        if (auto* downloader = self.get())
            downloader->reportCheck (shared.get(), showAlerts);
    });
}

void HarlunLatestFirmwareDownloaderAndUpdater::reportCheck (const HarlunVersionInfo* info, bool showAlerts)
{
    auto& prompts = UserPrompts::get();

    if (info == nullptr)
    {
        if (showAlerts)
            HarlunUtils::showCommunicationError (deviceName + " Firmware");
        finish (0, {});
        return;
    }

    if (info->isFirmwareNewerVersionThanCurrent (deviceVersion))
    {
        if (info->resource.filename.isNotEmpty())
        {
            askUserAboutNewVersion (info->versionString, info->releaseNotes, info->resource);
            return;
        }

        if (showAlerts)
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Failed to find any new downloads",
                                         "Please try again in a few minutes.", "OK");
        finish (0, {});
        return;
    }

    if (showAlerts)
        prompts.showMessageBoxAsync (UserPrompts::Icon::info, "No New Version Available",
                                     "Your " + deviceName + " Firmware version is up to date.", "OK");
    finish (0, {});
}

void HarlunLatestFirmwareDownloaderAndUpdater::askUserAboutNewVersion (const juce::String& version,
                                                                        const juce::String& releaseNotes,
                                                                        const HarlunUtils::ResourceData& resource)
{
    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> self (this);
    FirmwareUpdateDialog::launchDialog (deviceName, version, releaseNotes, controller, [self, resource] (int result)
    {
        if (auto* downloader = self.get())
        {
            if (result == 1)
                downloader->downloadAndInstall (resource, juce::File::createTempFile (".bin"));
            else
                downloader->finish (0, {});
        }
    });
}

void HarlunLatestFirmwareDownloaderAndUpdater::downloadAndInstall (const HarlunUtils::ResourceData& resource,
                                                                    const juce::File& target)
{
    downloadThread.reset();

    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> self (this);
    downloadThread = std::make_unique<HarlunDownloadFirmwareAndInstallThread> (resource, target, [self]
    {
        if (auto* downloader = self.get())
            downloader->downloadFinished();
    },
    [self]
    {
        if (auto* downloader = self.get())
            downloader->finish (0, {});
    });
}

void HarlunLatestFirmwareDownloaderAndUpdater::downloadFinished()
{
    const auto code = downloadThread != nullptr ? downloadThread->getResultCode() : 0;
    const auto path = downloadThread != nullptr ? downloadThread->getResultPath() : juce::String();
    downloadThread.reset();
    finish (code, path);
}

void HarlunLatestFirmwareDownloaderAndUpdater::finish (int result, const juce::String& file)
{
    busy = false;
    auto cb = std::move (callback);
    callback = nullptr;

    if (cb != nullptr)
        cb (result, file);
}
