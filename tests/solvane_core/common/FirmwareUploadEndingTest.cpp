/*
 * Checks what a person is told when a firmware upload ends: by an unplug, on its own, or after the
 * controller restarted into its bootloader for it. The first test maps the upload's state at the
 * unplug to a kind of ending and a reason. The other two check worded(), which turns a stored
 * reason into the text for the person, with the file's path and the controller's state put right.
 */
#include "common/FirmwareUploadEnding.h"
#include "common/FirmwareFailure.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
struct UnplugCase
{
    const char* what;
    // Passed on in this order. The block counts from 1, so 5 of 5 is the last one; both are 0
    // where no upload has begun.
    int status, mode, block, blocks;
    FirmwareUploadEnding::Kind kind;
    // Compared as a prefix only, so the advice that follows in the full reason can change without
    // touching the table.
    const char* says; // the start of the reason, for failures
};

using K = FirmwareUploadEnding::Kind;

// Where an upload stood when its controller went, and what the person is told.
const UnplugCase unplugCases[] {
    { "no upload", DEVICE_READY, DEVICE_MODE_APPLICATION, 0, 0, K::none, "" },
    { "done", FIRMWARE_UPDATE_DONE, DEVICE_MODE_BOOTLOADER, 5, 5, K::upToDate, "" },
    { "last block taken", FIRMWARE_UPDATING, DEVICE_MODE_BOOTLOADER, 5, 5, K::upToDate, "" },
    { "last block out, unanswered", FIRMWARE_UPDATING_WAIT_RESPONSE, DEVICE_MODE_BOOTLOADER, 5, 5, K::failed,
      "The controller was unplugged at block 5 of 5. Its firmware is incomplete" },
    { "first block at the bootloader", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, DEVICE_MODE_BOOTLOADER, 1, 183, K::failed,
      "The controller was unplugged at block 1 of 183. Its firmware is incomplete" },
    { "first block at a bootloader-mode device", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, DEVICE_MODE_UNKNOWN, 1, 5, K::failed,
      "The controller was unplugged at block 1 of 5. Its firmware is incomplete" },
    { "first block at the running application", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, DEVICE_MODE_APPLICATION, 1, 183, K::failed,
      "The controller was unplugged before any firmware block reached its bootloader. Its firmware was not changed" },
    { "asked into its bootloader", FIRMWARE_BOOLOADER_REQUESTED, DEVICE_MODE_APPLICATION, 1, 183, K::awaitsBootloader, "" },
    { "waiting for the bootloader's answer", WAITING_BOOTLOADER_ANSWER, DEVICE_MODE_APPLICATION, 0, 0, K::awaitsBootloader, "" },
    { "failed, not yet told", FIRMWARE_UPDATE_FAILED, DEVICE_MODE_BOOTLOADER, 3, 5, K::failed, "why it failed" },
};
} // namespace

TEST (FirmwareUploadEnding, AnUnplugSaysWhatTheControllerHolds)
{
    for (const auto& c : unplugCases)
    {
        SCOPED_TRACE (c.what);
        // The status decides first: at block 5 of 5, a taken block means up to date, an unanswered
        // one means failed. While the first answer is awaited the mode matters too: only in
        // application mode is the firmware called unchanged; otherwise it is called incomplete.
        const auto ending = FirmwareUploadEnding::unplugged ({ c.status, c.mode, c.block, c.blocks, "why it failed" });
        EXPECT_EQ (ending.kind, c.kind);
        EXPECT_TRUE (ending.reason.startsWith (c.says)) << ending.reason;
        // An upgrade goes on through the kinds none and awaitsBootloader; the latter expects the
        // controller to come back.
        EXPECT_EQ (ending.endsUpgrade(), c.kind == K::upToDate || c.kind == K::failed);
    }
}

// The person's own file and a controller that restarted for the upgrade, rather than the hub's copy and "nothing sent".
TEST (FirmwareUploadEnding, AFailureIsWordedAsThePersonKnowsTheUpgrade)
{
    // The reason names the hub's copy, and worded() must put the person's own path in its place.
    const juce::String copy = "/tmp/copy/fw.bin", picked = "/home/me/fw.bin";
    const juce::String missing = "The firmware file was not found:\n" + copy + "\nNothing was sent to the controller. Pick the file again.";

    EXPECT_EQ (FirmwareUploadEnding::worded (missing, copy, picked, false),
               "The firmware file was not found:\n" + picked + "\nNothing was sent to the controller. Pick the file again.");
    // The last argument says that the controller restarted for the upgrade. "Nothing was sent"
    // would then be wrong, so that sentence is replaced, while the path and the closing advice
    // stay.
    EXPECT_EQ (FirmwareUploadEnding::worded (missing, copy, picked, true),
               "The firmware file was not found:\n" + picked + "\nThe controller restarted into its bootloader for the upgrade "
               "and waits there; no firmware block was written to it. Pick the file again.");
    // Without a reason, a general sentence is used, both here and by ended().
    EXPECT_EQ (FirmwareUploadEnding::worded ({}, {}, {}, false), "Device upgrade failed, please try again.");
    EXPECT_EQ (FirmwareUploadEnding::ended ({ FIRMWARE_UPDATE_FAILED, DEVICE_MODE_BOOTLOADER, 2, 5, {} }).reason,
               "Device upgrade failed, please try again.");
    EXPECT_EQ (FirmwareUploadEnding::ended ({ FIRMWARE_UPDATE_DONE }).kind, K::upToDate);
    // An upload that is still running has no ending, although the same status at an unplug after
    // the last block counts as up to date.
    EXPECT_EQ (FirmwareUploadEnding::ended ({ FIRMWARE_UPDATING }).kind, K::none);
}

// An upload that stops after the controller restarted into its bootloader for it never claims the firmware it left.
TEST (FirmwareUploadEnding, AnUploadResumedInTheBootloaderSaysTheControllerWaitsThere)
{
    // Each pair holds the plain reason and its wording after a restart. The first number is 0
    // where no block was reached, and 1 for a refusal of the first of 5 blocks.
    const std::pair<juce::String, juce::String> cases[] {
        { FirmwareFailure::cancelled (0, 5),
          "The upgrade was cancelled before any firmware was sent. The controller restarted into its bootloader for the "
          "upgrade and waits there: repeat the upgrade to finish it." },
        { FirmwareFailure::refused (1, 5),
          "The controller refused block 1 of 5. Its firmware is incomplete and it waits in its bootloader: repeat the "
          "upgrade with a firmware file made for this controller." },
        { FirmwareFailure::stoppedAnswering (0, 5),
          "The controller stopped answering before the first block. The controller waits in its bootloader and no "
          "firmware block was written to it; unplug it, plug it in again and repeat the upgrade." },
    };

    for (const auto& [reason, resumed] : cases)
    {
        EXPECT_EQ (FirmwareUploadEnding::worded (reason, {}, {}, true), resumed);
        EXPECT_EQ (FirmwareUploadEnding::worded (reason, {}, {}, false), reason) << "nothing changes without the restart";
    }
}
