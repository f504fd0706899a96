#pragma once

#include <juce_core/juce_core.h>
#include <functional>

class ConnectedDevice;
class SolvanePanel;

/**
    What the hub and the shell ask of the maker's update service: the firmware version
    check started once per model, the firmware download, and the application's own
    update check. The stand-in does nothing until the service is connected.
*/
class UpdateService
{
public:
    using DownloadCallback = std::function<void (int result, juce::String file)>;

    virtual ~UpdateService() = default;

    /** Starts a check of the controller's firmware; may set the panel's upgrade flag from any thread. */
    virtual void startFirmwareVersionCheck (ConnectedDevice& device, SolvanePanel& panel) = 0;

    /** Fetches newer firmware and calls back on the message thread when a download ended. */
    virtual void downloadFirmware (DownloadCallback callback, const juce::String& deviceName,
                                   const juce::String& familyName, const juce::String& currentVersion,
                                   bool reportToUser) = 0;

    /** What the person must also be told, asked when a request ends without a file (empty: nothing more). */
    using EndingNote = std::function<juce::String()>;

    /** The same for a controller as the person is told of it ('The Marten on port "MARTEN"'), which the
        question whether to download and every ending without a file name: with several connected, they say
        which one the upgrade is for. An ending without a file that has a note is told in one message with it,
        a declined download included. */
    virtual void downloadFirmwareFor (const juce::String& /*controller*/, DownloadCallback callback, const juce::String& deviceName,
                                      const juce::String& familyName, const juce::String& currentVersion, bool reportToUser,
                                      EndingNote /*noteWithoutFile*/ = {})
    {
        downloadFirmware (std::move (callback), deviceName, familyName, currentVersion, reportToUser);
    }

    virtual void checkForNewApplicationVersion (bool showAlertWhenNoNewVersion) = 0;
};

/** Does nothing: no update service is reachable. */
class NullUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};
