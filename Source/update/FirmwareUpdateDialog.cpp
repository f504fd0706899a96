/*
 * Composes the texts of the firmware question and leaves the dialog itself to UpdateDialog. Both
 * launchDialog overloads end in the same call to launch; the shorter one passes an empty
 * controller, which selects the question that names only the device.
 */
#include "FirmwareUpdateDialog.h"

namespace
{
// Only the first letter of the controller's description is lowered, so 'The Marten on port
// "MARTEN"' becomes 'the Marten on port "MARTEN"' and the port keeps its spelling.
juce::String questionFor (const juce::String& deviceName, const juce::String& controller)
{
    if (controller.isEmpty())
        return "A new version of " + deviceName + " firmware is available - would you like to download it?";

    // 'The Marten on port ...' inside a sentence.
    return "A new firmware version is available for " + controller.substring (0, 1).toLowerCase() + controller.substring (1)
           + " - would you like to download it?";
}
} // namespace

FirmwareUpdateDialog::FirmwareUpdateDialog (const juce::String& deviceName, const juce::String& version,
                                            const juce::String& releaseNotes, const juce::String& controller)
    : UpdateDialog (Texts { deviceName + " firmware version " + version,
                            questionFor (deviceName, controller),
                            "OK",
                            "Download " + deviceName + " Firmware version " + version + "?" },
                    releaseNotes)
{
}

void FirmwareUpdateDialog::launchDialog (const juce::String& deviceName, const juce::String& version,
                                         const juce::String& releaseNotes, std::function<void (int)> onResult)
{
    launchDialog (deviceName, version, releaseNotes, {}, std::move (onResult));
}

void FirmwareUpdateDialog::launchDialog (const juce::String& deviceName, const juce::String& version, const juce::String& releaseNotes,
                                         const juce::String& controller, std::function<void (int)> onResult)
{
    // The dialog and the callback both pass to launch here, so neither can be used afterwards.
    launch (std::make_unique<FirmwareUpdateDialog> (deviceName, version, releaseNotes, controller), std::move (onResult));
}
