#include "FirmwareUpdateDialog.h"

FirmwareUpdateDialog::FirmwareUpdateDialog (const juce::String& deviceName, const juce::String& version,
                                            const juce::String& releaseNotes)
    : UpdateDialog (Texts { deviceName + " firmware version " + version,
                            "A new version of " + deviceName + " firmware is available - would you like to download it?",
                            "OK",
                            "Download " + deviceName + " Firmware version " + version + "?" },
                    releaseNotes)
{
}

void FirmwareUpdateDialog::launchDialog (const juce::String& deviceName, const juce::String& version,
                                         const juce::String& releaseNotes, std::function<void (int)> onResult)
{
    launch (std::make_unique<FirmwareUpdateDialog> (deviceName, version, releaseNotes), std::move (onResult));
}
