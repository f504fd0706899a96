#pragma once

#include "ApplicationRelauncher.h"
#include "HarlunDownloadAndInstallThread.h"
#include "HarlunVersionInfo.h"

/**
    The application's own update, only when the user asks: queries the latest package
    on its own thread, offers a newer one with its release notes, downloads it into a
    folder the user picks (unpacking a ZIP there) and, when the result is a single file,
    has it opened once the application has quit. Alerts, questions and the completion
    run on the message thread.
*/
class HarlunLatestVersionCheckerAndUpdater : private juce::Thread
{
public:
    HarlunLatestVersionCheckerAndUpdater();
    ~HarlunLatestVersionCheckerAndUpdater() override;

    /** Ignored while a check runs. With the flag, "nothing to do" outcomes are shown too. */
    void checkForNewVersion (bool showAlertWhenNoNewVersion);

    // Message thread only.
    void askUserAboutNewVersion (const juce::String& version, const juce::String& releaseNotes,
                                 const HarlunUtils::ResourceData& resource);
    void askUserForLocationToDownload (const HarlunUtils::ResourceData& resource);
    void downloadAndInstall (const HarlunUtils::ResourceData& resource, const juce::File& folder, bool mayReplace = false);

    bool isChecking() const { return isThreadRunning(); }
    HarlunDownloadAndInstallThread* getDownloadThread() const { return downloadThread.get(); }

    /** What happens to a downloaded single file; by default it is opened after quitting. */
    std::function<void (const juce::File&)> relaunch = ApplicationRelauncher::relaunchAndQuit;

    static constexpr const char* chooserTitle = "Please select the location into which you would like to download the new version";
    static constexpr const char* replaceTitle = "Replace Existing File?";
    static constexpr const char* keptTitle = "Existing Version Kept";

private:
    void run() override;
    void reportCheck (const HarlunVersionInfo* info, bool showAlerts);
    void downloadFinished();

    std::atomic<bool> showAlertWhenNoNew { false };
    std::unique_ptr<HarlunDownloadAndInstallThread> downloadThread;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HarlunLatestVersionCheckerAndUpdater)
    JUCE_DECLARE_NON_COPYABLE (HarlunLatestVersionCheckerAndUpdater)
};
