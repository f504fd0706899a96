/*
 * Takes a firmware request from the query through the offer to the download, and answers it
 * through a stored callback. checkForNewVersion stores the request and starts the worker, whose
 * run makes the query and posts the outcome to reportCheck on the message thread. A newer version
 * with a file goes on through the dialog to downloadAndInstall; an ending without one is put to
 * tellWithoutFile with its cause. Both ways close in finish, which frees the object for the next
 * request. Lambdas that come back to this object hold a weak reference, so one arriving after its
 * destruction does nothing.
 */
#include "HarlunLatestFirmwareDownloaderAndUpdater.h"
#include "FirmwareUpdateDialog.h"
#include "UserPrompts.h"
#include "ModelName.h"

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
    // Cleared only after the worker has ended, as run still makes a weak reference of its own.
    // From here on, a report already queued finds null, and a pending callback is dropped without
    // being called.
    masterReference.clear();
    callback = nullptr;
    downloadThread.reset();
}

void HarlunLatestFirmwareDownloaderAndUpdater::checkForNewVersion (Callback cb, const juce::String& name,
                                                                   const juce::String& family, const juce::String& version,
                                                                   bool showAlerts, const juce::String& forController,
                                                                   std::function<juce::String()> note)
{
    // busy alone is not enough: run posts its result before its thread has ended, so finish can
    // clear busy while the thread still runs, and startThread would then start nothing.
    if (busy || isThreadRunning())
    {
        // Posted rather than called, so the caller never gets its answer inside its own call. Only
        // cb is captured, so the answer doesn't depend on this object.
        if (cb != nullptr)
            juce::MessageManager::callAsync ([cb] { cb (0, {}); });
        return;
    }

    busy = true;
    // The worker reads these members without a lock. That holds because they are written before
    // startThread and the check above keeps a second request from changing them meanwhile.
    callback = std::move (cb);
    deviceName = name;
    familyName = family;
    controller = forController;
    noteWithoutFile = std::move (note);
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
    // callAsync takes a std::function, whose captures must be copyable, hence the shared pointer.
    // A failed query stays null and is posted too, so that reportCheck can end the request.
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
        // The order of the operands keeps it to one message: when the note was told, the general
        // alert is skipped, and without a note showAlerts decides whether anything appears.
        if (! tellWithoutFile ("The update service could not be reached, so no firmware was downloaded.") && showAlerts)
            HarlunUtils::showCommunicationError (Solvane::ModelName::of (deviceName) + " Firmware");
        finish (0, {});
        return;
    }

    if (info->isFirmwareNewerVersionThanCurrent (deviceVersion))
    {
        if (info->resource.filename.isNotEmpty())
        {
            // No finish here: the request stays busy while the dialog is open, and the dialog's
            // answer carries it on.
            askUserAboutNewVersion (info->versionString, info->releaseNotes, info->resource);
            return;
        }

        if (! tellWithoutFile ("The update service offers newer firmware but no file of it, so nothing was downloaded.")
            && showAlerts)
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Failed to find any new downloads",
                                         "Please try again in a few minutes.", "OK");
        finish (0, {});
        return;
    }

    if (! tellWithoutFile ("The update service offers no newer firmware for it, so nothing was downloaded.") && showAlerts)
        prompts.showMessageBoxAsync (UserPrompts::Icon::info, "No New Version Available",
                                     "Your " + Solvane::ModelName::of (deviceName) + " Firmware version is up to date.", "OK");
    finish (0, {});
}

void HarlunLatestFirmwareDownloaderAndUpdater::askUserAboutNewVersion (const juce::String& version,
                                                                        const juce::String& releaseNotes,
                                                                        const HarlunUtils::ResourceData& resource)
{
    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> self (this);
    // The person knows the model by its name, not by its port word ("BELUGABoot").
    FirmwareUpdateDialog::launchDialog (Solvane::ModelName::of (deviceName), version, releaseNotes, controller, [self, resource] (int result)
    {
        if (auto* downloader = self.get())
        {
            if (result == 1)
            {
                // createTempFile only picks a name that is free; the download creates the file.
                downloader->downloadAndInstall (resource, juce::File::createTempFile (".bin"));
            }
            else
            {
                // Any result but 1 counts as declining. No title is passed, so without a note this
                // ending is silent.
                downloader->tellWithoutFile ("The firmware download was cancelled. Nothing was sent to the controller.");
                downloader->finish (0, {});
            }
        }
    });
}

void HarlunLatestFirmwareDownloaderAndUpdater::downloadAndInstall (const HarlunUtils::ResourceData& resource,
                                                                    const juce::File& target)
{
    // An earlier download is destroyed before the new one is built; the assignment below alone
    // would do it in the reverse order.
    downloadThread.reset();

    juce::WeakReference<HarlunLatestFirmwareDownloaderAndUpdater> self (this);
    downloadThread = std::make_unique<HarlunDownloadFirmwareAndInstallThread> (resource, target, [self]
    {
        if (auto* downloader = self.get())
            downloader->downloadFinished();
    },
    [self, target] (const juce::String& error, bool cancelled)
    {
        if (auto* downloader = self.get())
            downloader->downloadFailed (error, cancelled, target);
    });
}

void HarlunLatestFirmwareDownloaderAndUpdater::downloadFailed (juce::String error, bool cancelled, juce::File target)
{
    downloadThread.reset();
    // Its name was free when the download began: unless another file came in its way, only this download wrote it.
    if (! error.startsWith (HarlunUtils::fileInTheWayText))
        target.deleteFile();

    // The title makes sure this is told even without a note. It must come before finish, which
    // clears the note.
    tellWithoutFile (cancelled ? juce::String ("The firmware download was cancelled. Nothing was sent to the controller.")
                               : "The firmware download failed: " + error + ". Nothing was sent to the controller.",
                     "Installation Failed");
    finish (0, {});
}

bool HarlunLatestFirmwareDownloaderAndUpdater::tellWithoutFile (const juce::String& cause, const juce::String& title)
{
    // The note is asked for now, not when the request was made, so it can describe the state at
    // the ending.
    const auto note = noteWithoutFile != nullptr ? noteWithoutFile() : juce::String();
    if (note.isEmpty() && title.isEmpty())
        return false;

    // A note outranks the title given. With controller "A", cause "B." and note "C.", the text is
    // "A:", a new line, then "B. C." under "Cannot Update Firmware".
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, note.isNotEmpty() ? juce::String ("Cannot Update Firmware") : title,
                                            (controller.isNotEmpty() ? controller + ":\n" : juce::String()) + cause
                                                + (note.isNotEmpty() ? " " + note : juce::String()),
                                            "OK");
    return true;
}

void HarlunLatestFirmwareDownloaderAndUpdater::downloadFinished()
{
    // Code and path are copied out first, since the reset destroys the object that holds them.
    const auto code = downloadThread != nullptr ? downloadThread->getResultCode() : 0;
    const auto path = downloadThread != nullptr ? downloadThread->getResultPath() : juce::String();
    downloadThread.reset();
    finish (code, path);
}

void HarlunLatestFirmwareDownloaderAndUpdater::finish (int result, const juce::String& file)
{
    busy = false;
    // The callback is moved out and the state cleared before the call, so it may make a new
    // request without its members being wiped afterwards. Nothing here touches a member after the
    // call. The explicit null is needed because a moved-from std::function has no specified
    // content.
    auto cb = std::move (callback);
    callback = nullptr;
    noteWithoutFile = nullptr;

    if (cb != nullptr)
        cb (result, file);
}
