#pragma once

#include "HarlunDownloadFirmwareAndInstallThread.h"
#include "HarlunVersionInfo.h"

/**
    Fetches newer firmware when the user presses Upgrade: queries on its own thread,
    offers the firmware with its release notes, downloads it into a temporary ".bin"
    file and hands that file to the callback on the message thread.

    Every request ends in exactly one call of its callback: result 1 with the file
    after a verified download, result 0 with no file for every other outcome (no
    newer firmware, a declined offer, an unreachable service, a failed download, a
    request made while another one is still under way), so the caller can always
    offer the action again. A failed or cancelled download is told naming the
    controller; given a note for an ending without a file (a controller waiting in
    its bootloader), every such ending is told in one message with it.
*/
class HarlunLatestFirmwareDownloaderAndUpdater : private juce::Thread
{
public:
    using Callback = std::function<void (int result, juce::String file)>;

    HarlunLatestFirmwareDownloaderAndUpdater();
    ~HarlunLatestFirmwareDownloaderAndUpdater() override;

    /** While an earlier request is still under way (querying, asking or downloading) the
        new one is answered at once with result 0. The device version may be written
        "1.4.0" or "v1.4.0"; empty counts as 0.0.0. The controller, as the person is told of it, is named
        in the question whether to download and in the message of a failed download. */
    void checkForNewVersion (Callback callback, const juce::String& deviceName, const juce::String& familyName,
                             const juce::String& deviceVersion, bool showAlertWhenNoNewVersion,
                             const juce::String& controller = {}, std::function<juce::String()> noteWithoutFile = {});

    // Message thread only.
    void askUserAboutNewVersion (const juce::String& version, const juce::String& releaseNotes,
                                 const HarlunUtils::ResourceData& resource);
    void downloadAndInstall (const HarlunUtils::ResourceData& resource, const juce::File& target);

    bool isChecking() const { return isThreadRunning(); }

    /** True from a request until its callback has been called. */
    bool isBusy() const { return busy; }
    HarlunDownloadFirmwareAndInstallThread* getDownloadThread() const { return downloadThread.get(); }

private:
    void run() override;
    void reportCheck (const HarlunVersionInfo* info, bool showAlerts);
    void downloadFinished();
    void downloadFailed (juce::String error, bool cancelled, juce::File target); // copies: their holder goes first
    void finish (int result, const juce::String& file);
    /** Tells an ending without a file in one message naming the controller: under the title given, or as the
        upgrade's failure when the note says more. False when there is neither, and nothing was told. */
    bool tellWithoutFile (const juce::String& cause, const juce::String& title = {});

    std::atomic<bool> showAlertWhenNoNew { false };
    juce::String deviceName, familyName, deviceVersion { "0.0.0" };
    juce::String controller; // as the person is told of it; may be empty
    std::function<juce::String()> noteWithoutFile;
    std::unique_ptr<HarlunDownloadFirmwareAndInstallThread> downloadThread;
    Callback callback;
    bool busy = false; // message thread only

    JUCE_DECLARE_WEAK_REFERENCEABLE (HarlunLatestFirmwareDownloaderAndUpdater)
    JUCE_DECLARE_NON_COPYABLE (HarlunLatestFirmwareDownloaderAndUpdater)
};
