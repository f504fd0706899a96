/*
 * Carries an application update from query to hand-over in steps that alternate between a worker
 * and the message thread. checkForNewVersion starts the worker, run fetches the version record and
 * posts it back, and reportCheck either shows an outcome or leads on through the dialog and the
 * folder chooser to downloadAndInstall. The download ends in downloadFinished, which settles a
 * name clash and hands a single file to relaunch. The callbacks hold weak references to the
 * updater, so an answer that arrives after its destruction is dropped.
 */
#include "HarlunLatestVersionCheckerAndUpdater.h"
#include "UpdateDialog.h"
#include "UserPrompts.h"

using Solvane::UserPrompts;

// JUCE makes the shared pointer behind weak references on first use, and that first use is not
// thread-safe. The constructor forces it because run later makes its own reference on the worker.
HarlunLatestVersionCheckerAndUpdater::HarlunLatestVersionCheckerAndUpdater() : juce::Thread ("VersionChecker")
{
    // Created here, on the message thread, before any worker copies it.
    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> { this };
}

HarlunLatestVersionCheckerAndUpdater::~HarlunLatestVersionCheckerAndUpdater()
{
    // Never killed: a killed query could go on and write to what has gone by then. Asked to stop, the query
    // ends by itself (its request's watchdog cancels the stream at once), however slow the machine.
    stopThread (-1);
    // Cleared once the worker has ended, because run builds a weak reference from this object, and
    // before the download is destroyed, so that a completion still on its way finds no updater.
    masterReference.clear();
    downloadThread.reset();
}

void HarlunLatestVersionCheckerAndUpdater::checkForNewVersion (bool showAlerts)
{
    // Returning before the flag is stored keeps the running check's own choice about alerts.
    if (isThreadRunning())
        return;

    showAlertWhenNoNew = showAlerts;
    startThread (juce::Thread::Priority::highest);
}

void HarlunLatestVersionCheckerAndUpdater::run()
{
    auto info = HarlunVersionInfo::fetchLatestCCFromUpdateServer();
    // A stop requested during the fetch ends here, before anything is posted to the message
    // thread.
    if (threadShouldExit())
        return;

    juce::WeakReference<HarlunLatestVersionCheckerAndUpdater> self (this);
    const bool showAlerts = showAlertWhenNoNew;
    // callAsync takes a copyable function, which a captured unique_ptr would rule out, so
    // ownership moves to a shared_ptr. A null result stays null and reaches reportCheck as a
    // failure.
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

    // Null covers a failed login, a failed query and a reply without a version alike; a silent
    // check drops all three.
    if (info == nullptr)
    {
        if (showAlerts)
            HarlunUtils::showCommunicationError ("Solvane");
        return;
    }

    if (info->isNewerVersionThanCurrent())
    {
        // A newer version is offered even on a silent check; the flag only governs the message for
        // one that has no file name and so cannot be downloaded.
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
        // Only a result of 1 goes on to the download; any other answer ends the update here.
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
    // getChildFile would follow a name such as "../x" out of the chosen folder, so only a plain
    // name is looked up. For any other name no question is asked and replace stays false.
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
    // Ends an earlier download before the next one is constructed; the assignment below would
    // otherwise build the new one while the old one still existed.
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
    // juce::File expects an absolute path. Anything else, an empty text included, becomes the null
    // File that the tests below read as "nothing there".
    const auto absolute = [] (const juce::String& path) { return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File(); };
    auto result = downloadThread != nullptr ? absolute (downloadThread->getResultPath()) : juce::File();
    const auto inTheWay = downloadThread != nullptr ? absolute (downloadThread->getItemInTheWay()) : juce::File();
    // Both paths have been copied out by now, because the object that supplied them is destroyed
    // here.
    downloadThread.reset();

    // The unpacked item met one of its name: that one is replaced only when the person says so.
    if (inTheWay != juce::File() && result != juce::File())
    {
        auto& prompts = UserPrompts::get();
        const auto name = inTheWay.getFileName();

        if (! prompts.showOkCancelBox (UserPrompts::Icon::warning, replaceTitle,
                                       "\"" + name + "\" is already in the chosen folder. Replace it with the new version?",
                                       "Replace", "Keep It"))
        {
            prompts.showMessageBoxAsync (UserPrompts::Icon::info, keptTitle,
                                         "The existing \"" + name + "\" was kept. The new version is in:\n" + result.getFullPathName(),
                                         "OK");
            return;
        }

        // On failure result still names the newly unpacked item, so the message can tell the
        // person where it is.
        const auto replaced = HarlunDownloadJob::replaceExisting (result, inTheWay);
        if (replaced.failed())
        {
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Installation Failed",
                                         replaced.getErrorMessage() + "\n\nThe new version is in:\n" + result.getFullPathName(), "OK");
            return;
        }

        // The new item now stands under the earlier one's name, so the test and the relaunch below
        // must use that path.
        result = inTheWay;
    }

    // A folder (an unpacked bundle) stays where it is; only a single file is opened.
    if (result.existsAsFile() && ! result.isSymbolicLink() && relaunch != nullptr)
        relaunch (result);
}
