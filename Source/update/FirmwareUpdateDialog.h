#pragma once

#include "UpdateDialog.h"

/** The update question for a controller's firmware. Given the controller as the person is told of it
    ('The Marten on port "MARTEN"'), the question names it: with several connected, it says which one
    the upgrade is for. */
class FirmwareUpdateDialog : public UpdateDialog
{
public:
    FirmwareUpdateDialog (const juce::String& deviceName, const juce::String& version, const juce::String& releaseNotes,
                          const juce::String& controller = {});

    static void launchDialog (const juce::String& deviceName, const juce::String& version,
                              const juce::String& releaseNotes, std::function<void (int)> onResult);
    static void launchDialog (const juce::String& deviceName, const juce::String& version, const juce::String& releaseNotes,
                              const juce::String& controller, std::function<void (int)> onResult);
};
