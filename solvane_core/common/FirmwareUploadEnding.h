#pragma once

#include "DeviceStatus.h"
#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    What the end of a firmware upload tells the person, decided from where the upload stood: up to date,
    failed and why, or gone to restart into its bootloader (the upgrade resumes there). The hub raises
    the boxes; every model's upload ends through here, so each ending is worded the same way whatever
    the controller.
*/
class FirmwareUploadEnding
{
public:
    enum class Kind
    {
        none,             // no upload was under way
        upToDate,         // the controller took the whole firmware
        failed,           // reason says why and what the controller holds
        awaitsBootloader  // it left to restart into its bootloader; the upgrade resumes once it appears there
    };

    /** Where the upload stood: the device's status and mode, the block it had sent (from 1) of how many,
        and the failure its upload recorded. */
    struct Upload
    {
        int status = DEVICE_INIT;
        int mode = DEVICE_MODE_UNKNOWN;
        int block = 0, blocks = 0;
        juce::String failure;
    };

    /** The controller was unplugged (or restarted) in this state. */
    static FirmwareUploadEnding unplugged (const Upload&);

    /** The upload ended while the controller stayed connected: done, or failed with its recorded reason. */
    static FirmwareUploadEnding ended (const Upload&);

    /** Its bootloader never appeared after it left to restart into it. */
    static FirmwareUploadEnding bootloaderNeverAppeared();

    /** An upgrade is under way in this device status: the restart into the bootloader asked, or an upload running. */
    static bool isUnderWay (int status);

    /** Whether the upgrade under way has ended here, so the picked file is given up. */
    bool endsUpgrade() const { return kind == Kind::upToDate || kind == Kind::failed; }

    /** The failure as the person knows the upgrade: their picked file rather than the hub's copy of it, and a
        controller that restarted into its bootloader for this upgrade waits there. */
    static juce::String worded (juce::String reason, const juce::String& copyPath, const juce::String& pickedPath,
                                bool restartedForUpgrade);

    Kind kind = Kind::none;
    juce::String reason; // for failed

private:
    static FirmwareUploadEnding failure (juce::String why);
};
} // namespace Solvane
