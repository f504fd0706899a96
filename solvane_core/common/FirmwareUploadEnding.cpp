/*
 * Decides how a firmware upload ended from a snapshot of its status, mode and block counts,
 * keeping no state between calls. The snapshot becomes a kind and, for a failure, a reason, which
 * worded can then adapt to the file the person picked and to a controller that restarted for the
 * upgrade. The order of the checks after an unplug matters, since the same status can mean success
 * or failure.
 */
#include "FirmwareUploadEnding.h"
#include "FirmwareFailure.h"

namespace Solvane
{
FirmwareUploadEnding FirmwareUploadEnding::failure (juce::String why)
{
    FirmwareUploadEnding e;
    e.kind = Kind::failed;
    e.reason = why.isNotEmpty() ? why : FirmwareFailure::unknown();
    return e;
}

FirmwareUploadEnding FirmwareUploadEnding::unplugged (const Upload& u)
{
    FirmwareUploadEnding e;

    // A controller restarts into its new firmware as soon as it has taken the last block: that is success.
    const bool lastBlockTaken = u.status == FIRMWARE_UPDATING && u.blocks > 0 && u.block >= u.blocks;

    // Must come before the check for a running upload, which would call the same FIRMWARE_UPDATING
    // status a failure. At block 40 of 40 the ending is up to date; at 39 of 40 it is a failure at
    // block 39.
    if (u.status == FIRMWARE_UPDATE_DONE || lastBlockTaken)
    {
        e.kind = Kind::upToDate;
        return e;
    }

    if (u.status == FIRMWARE_UPDATE_FAILED)
        return failure (u.failure);

    // The first block waited at the running application, which takes no firmware: nothing reached a
    // bootloader, so the firmware is what it was.
    if (u.status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE && u.mode == DEVICE_MODE_APPLICATION)
        return failure (FirmwareFailure::unpluggedBeforeBootloader());

    if (u.status == FIRMWARE_UPDATING || u.status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE
        || u.status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        return failure (FirmwareFailure::unplugged (u.block, u.blocks));

    // Leaving is expected here, so endsUpgrade stays false for this kind and the picked file is
    // not given up.
    if (u.status == FIRMWARE_BOOLOADER_REQUESTED || u.status == WAITING_BOOTLOADER_ANSWER)
        e.kind = Kind::awaitsBootloader;

    return e;
}

FirmwareUploadEnding FirmwareUploadEnding::ended (const Upload& u)
{
    if (u.status == FIRMWARE_UPDATE_DONE)
    {
        FirmwareUploadEnding e;
        e.kind = Kind::upToDate;
        return e;
    }

    if (u.status == FIRMWARE_UPDATE_FAILED)
        return failure (u.failure);

    // Any other status gives Kind::none, even while an upload is still running.
    return {};
}

bool FirmwareUploadEnding::isUnderWay (int status)
{
    switch (status)
    {
        case FIRMWARE_BOOLOADER_REQUESTED:
        case WAITING_BOOTLOADER_ANSWER:
        case FIRMWARE_UPGRADE_REQUESTED:
        case FIRMWARE_UPDATING:
        case FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE:
        case FIRMWARE_UPDATING_WAIT_RESPONSE:
            return true;
        // Done and failed land here too: an upload that has its outcome is no longer under way.
        default:
            return false;
    }
}

FirmwareUploadEnding FirmwareUploadEnding::bootloaderNeverAppeared()
{
    return failure (FirmwareFailure::neverReachedBootloader());
}

juce::String FirmwareUploadEnding::worded (juce::String reason, const juce::String& copyPath, const juce::String& pickedPath,
                                           bool restartedForUpgrade)
{
    if (reason.isEmpty())
        reason = FirmwareFailure::unknown();

    if (copyPath.isNotEmpty())
        reason = reason.replace (copyPath, pickedPath);

    // Each replace matches a phrase of FirmwareFailure letter by letter, and a reason without that
    // phrase passes through unchanged. The phrases that end in a semicolon or colon keep it, so
    // the advice after them still reads on.
    if (restartedForUpgrade)
        reason = reason.replace ("Nothing was sent to the controller.",
                                 "The controller restarted into its bootloader for the upgrade and waits there; "
                                 "no firmware block was written to it.")
                     .replace ("Nothing was written to the controller;",
                               "The controller waits in its bootloader and no firmware block was written to it;")
                     .replace ("Its firmware is incomplete:", "Its firmware is incomplete and it waits in its bootloader:")
                     .replace ("The controller keeps the firmware it has.",
                               "The controller restarted into its bootloader for the upgrade and waits there: repeat the "
                               "upgrade to finish it.");
    return reason;
}
} // namespace Solvane
