/*
 * Takes a compact controller from its application into its bootloader, with at most one message
 * sent per tick. Step 0 sends the request, step 1 alternates between sending a status poll and
 * judging its reply, and step 2 hands over through the device status. After a poll the status is
 * WAITING_BOOTLOADER_ANSWER, so ticks idle until it is FIRMWARE_BOOLOADER_REQUESTED again.
 */
#include "CompactBootloaderJob.h"
#include "common/FirmwareFailure.h"
#include "CompactMidiHandler.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::CompactMidiHandler;
    constexpr int progressSteps = 3;
} // namespace

bool CompactBootloaderJob::tick()
{
    if (device == nullptr || device->getStatus() != FIRMWARE_BOOLOADER_REQUESTED)
    {
        repeatDue = false; // the request was answered or the job moved on meanwhile
        return true;
    }

    // Step is already 1 here, so the repeated request goes out ahead of the first poll and leaves
    // count alone.
    if (repeatDue)
    {
        repeatDue = false;
        send (message (Handler::enterBootloaderCommand, 0, true), model.enterBootloaderDescription());
        return true;
    }

    switch (step)
    {
        case 0:
            statusText = model.enterBootloaderStatusText();
            send (message (Handler::enterBootloaderCommand, 0, true), model.enterBootloaderDescription());
            step = 1;
            ++count;

            if (model.bootloaderRequestRepeatMs > 0)
            {
                repeatDue = true;
                passAgainAfterMs (model.bootloaderRequestRepeatMs);
            }
            break;

        case 1:
            if (! requestSent)
            {
                send (message (Handler::bootloaderStatusCommand, 0, true), model.bootloaderPollDescription());
                // 0xFF stands for no answer: if it is still there when the job next acts, the poll
                // counts as silent.
                bootloaderReply = 0xFF;
                device->setStatus (WAITING_BOOTLOADER_ANSWER);
                ++count;
                requestSent = true;
                break;
            }

            // Cleared before the reply is judged, so that the next pass in this step sends a new
            // poll.
            requestSent = false;

            // Answers that reset the tries would let a controller that never restarts be polled for ever.
            if (bootloaderReply != 1 && bootloaderReply != 0xFF && ++answeredPolls >= maxAnsweredPolls)
                return fail (bootloaderReply == 0 ? "the controller did not restart into its bootloader"
                                                  : "the controller answered the bootloader-status request with "
                                                        + juce::String ((int) bootloaderReply));

            if (bootloaderReply == 0)
            {
                // Only tries is restored, not answeredPolls, so the tenth answer other than 1
                // fails the job however often it returns to step 0.
                step = 0; // still in its application: ask again
                tries = pollTries;
            }
            else if (bootloaderReply == 1)
            {
                step = 2;
                ++count;
                tries = pollTries;
            }
            else if (bootloaderReply != 0xFF)
            {
                tries = pollTries; // an answer of another kind: poll again
            }
            else if (--tries <= 0)
            {
                // Only silent polls in a row lead here: tries goes 3, 2, 1, 0, and an answer in
                // between sets it back to 3.
                device->setStatus (DEVICE_RECONNECT);
                return false;
            }
            break;

        default:
            device->setStatus (FIRMWARE_UPGRADE_REQUESTED);
            return false;
    }

    // Without retries the request, the poll and the bootloader's answer make count 3 of 3.
    setProgress (count, progressSteps);
    return true;
}

// Uses device unchecked, so call it only after tick's null test. The reason is stored before the
// status changes, ready for whoever reacts to that status.
bool CompactBootloaderJob::fail (const juce::String& reason)
{
    failure = reason;
    juce::Logger::writeToLog (model.implementationName() + " bootloader request failed: " + reason);
    device->setFirmwareFailure (FirmwareFailure::neverReachedBootloader());
    device->setStatus (FIRMWARE_UPDATE_FAILED);
    return false;
}

void CompactBootloaderJob::cancelled()
{
    // The person stopped the upgrade before any firmware went out: told so once the request has ended.
    if (device != nullptr)
    {
        device->setFirmwareFailure (FirmwareFailure::cancelled (0, 0));
        device->setStatus (FIRMWARE_UPDATE_FAILED);
    }
}
} // namespace Solvane
