#include "HarlunLatestVersionCheckerAndUpdater.h"
#include "UpdateDialog.h"
#include "UserPrompts.h"

using Solvane::UserPrompts;

HarlunLatestVersionCheckerAndUpdater::HarlunLatestVersionCheckerAndUpdater() : juce::Thread ("VersionChecker")
{
    // Created here, on the message thread, before any worker copies it.
    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> { this };
}

HarlunLatestVersionCheckerAndUpdater::~HarlunLatestVersionCheckerAndUpdater()
{
    stopThread (stopTimeoutMs);
    masterReference.clear();
    downloadThread.reset();
}

void HarlunLatestVersionCheckerAndUpdater::checkForNewVersion (bool showAlerts)
{
    if (isThreadRunning())
        return;

    showAlertWhenNoNew = showAlerts;
    startThread (juce::Thread::Priority::highest);
}

void HarlunLatestVersionCheckerAndUpdater::run()
{
    auto info = HarlunVersionInfo::fetchLatestCCFromUpdateServer();
    if (threadShouldExit())
        return;

    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> self (this);
    const bool showAlerts = showAlertWhenNoNew;
    std::shared_ptr<const HarlunVersionInfo> shared (std::move (info));

    juce::MessageManager::callAsync ([self, shared, showAlerts]
    {
        if (auto* updater = self.get())
            updater->reportCheck (shared.get(), showAlerts);
    });
}

void HarlunLatestVersionCheckerAndUpdater::reportCheck (const HarlunVersionInfo* info, bool showAlerts)
{
    auto& prompts = UserPrompts::get();

    if (info == nullptr)
    {
        if (showAlerts)
            HarlunUtils::showCommunicationError ("Solvane");
        return;
    }

    if (info->isNewerVersionThanCurrent())
    {
        if (info->resource.filename.isNotEmpty())
            askUserAboutNewVersion (info->versionString, info->releaseNotes, info->resource);
        else if (showAlerts)
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Failed to find any new downloads",
                                         "Please try again in a few minutes.", "OK");
        return;
    }

    if (showAlerts)
        prompts.showMessageBoxAsync (UserPrompts::Icon::info, "No New Version Available",
                                     "Your Solvane version is up to date.", "OK");
}

void HarlunLatestVersionCheckerAndUpdater::askUserAboutNewVersion (const juce::String& version, const juce::String& releaseNotes,
                                                                    const HarlunUtils::ResourceData& resource)
{
    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> self (this);
    UpdateDialog::launchDialog (version, releaseNotes, [self, resource] (int result)
    {
        if (auto* updater = self.get(); updater != nullptr && result == 1)
            updater->askUserForLocationToDownload (resource);
    });
}

void HarlunLatestVersionCheckerAndUpdater::askUserForLocationToDownload (const HarlunUtils::ResourceData& resource)
{
    auto& prompts = UserPrompts::get();
    const auto folder = prompts.chooseDirectory (chooserTitle, juce::File::getCurrentWorkingDirectory());
    if (folder == juce::File())
        return;

    // A file of the download's name is replaced only when the person says so.
    bool replace = false;
    if (HarlunUtils::isPlainFileName (resource.filename) && folder.getChildFile (resource.filename).exists())
    {
        replace = prompts.showOkCancelBox (UserPrompts::Icon::warning, replaceTitle,
                                           "A file named \"" + resource.filename + "\" is already in the chosen folder. Replace it?",
                                           "Replace", "Cancel");
        if (! replace)
            return;
    }

    downloadAndInstall (resource, folder, replace);
}

void HarlunLatestVersionCheckerAndUpdater::downloadAndInstall (const HarlunUtils::ResourceData& resource, const juce::File& folder,
                                                                bool mayReplace)
{
    downloadThread.reset();

    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> self (this);
    downloadThread = std::make_unique<HarlunDownloadAndInstallThread> (resource, folder, [self]
    {
        if (auto* updater = self.get())
            updater->downloadFinished();
    }, mayReplace);
}

void HarlunLatestVersionCheckerAndUpdater::downloadFinished()
{
    const juce::File result (downloadThread != nullptr && juce::File::isAbsolutePath (downloadThread->getResultPath())
                                 ? juce::File (downloadThread->getResultPath())
                                 : juce::File());
    downloadThread.reset();

    // A folder (an unpacked bundle) stays where it is; only a single file is opened.
    if (result.existsAsFile() && ! result.isSymbolicLink() && relaunch != nullptr)
        relaunch (result);
}
