#pragma once

#include "UpdateDialog.h"

/** The update question for a controller's firmware. */
class FirmwareUpdateDialog : public UpdateDialog
{
public:
    FirmwareUpdateDialog (const juce::String& deviceName, const juce::String& version, const juce::String& releaseNotes);

    static void launchDialog (const juce::String& deviceName, const juce::String& version,
                              const juce::String& releaseNotes, std::function<void (int)> onResult);
};
