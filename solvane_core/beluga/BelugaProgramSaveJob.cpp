/*
 * Stores the controller's program in one of two user slots and reports how that went. The first
 * tick sends the command, later ticks look at what answer() has noted and count the wait, and
 * end() turns the result into a message. Both tick() and cancelled() check that the outcome is
 * still running before they call end(), so one job shows at most one message.
 */
#include "BelugaProgramSaveJob.h"
#include "BelugaMessages.h"
#include "common/UserPrompts.h"

namespace Solvane
{
BelugaProgramSaveJob::BelugaProgramSaveJob (AppEnvironment* environmentToUse, Device* deviceToUse, std::uint8_t slotToUse)
    : WorkerJob (environmentToUse, deviceToUse), slot (slotToUse)
{
    statusText = "Saving to " + slotName() + "...";
}

// Slot 0 is USER1; any other value reads as USER2.
juce::String BelugaProgramSaveJob::slotName() const
{
    return slot == 0 ? "USER1" : "USER2";
}

// The result is always false, so tick() can return it directly as its own value for a finished
// job.
bool BelugaProgramSaveJob::end (Outcome how)
{
    outcome = how;
    auto& prompts = UserPrompts::get();
    const auto failed = "Failed to save the preset to " + slotName() + ".";

    switch (how)
    {
        case Outcome::saved:
            prompts.showMessageBoxAsync (UserPrompts::Icon::info, "Save to Device", "The preset was saved to " + slotName() + ".", "OK");
            break;
        case Outcome::refused:
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Save Failed",
                                         failed + "\nThe Beluga refused to store it, so " + slotName() + " keeps what it held before.",
                                         "OK");
            break;
        case Outcome::silent:
            // The seconds in the text come from the limits: 500 x 10 / 1000 = 5.
            prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Save Failed",
                                         failed + "\nThe Beluga did not answer within "
                                             + juce::String (answerLimitTicks * tickIntervalMs / 1000) + " seconds, so whether "
                                             + slotName() + " now holds these LEDs is not known. Save again to be sure.",
                                         "OK");
            break;
        case Outcome::cancelled:
            if (getCutCause().isNotEmpty())
                prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Save Failed",
                                             getCutCause() + " Saving to " + slotName() + " stopped before the Beluga answered, so whether "
                                                 + slotName() + " now holds these LEDs is not known. Save again to be sure.",
                                             "OK");
            else
                prompts.showMessageBoxAsync (UserPrompts::Icon::warning, "Save Cancelled",
                                             "Saving to " + slotName() + " was cancelled before the Beluga answered, so whether "
                                                 + slotName() + " now holds these LEDs is not known. Save again to be sure.",
                                             "OK");
            break;
        case Outcome::running:
            break;
    }

    // Progress goes to full on failure too, as it marks the end of the job and not its success.
    setProgress (1, 1);
    return false;
}

bool BelugaProgramSaveJob::tick()
{
    if (outcome != Outcome::running)
        return false;

    if (! sent)
    {
        send (Beluga::saveProgramMode (slot), "Save Program");
        sent = true;
        return true;
    }

    // The answer is checked before the count, so one that arrives just ahead of the last tick
    // still beats the time limit. Only the value 1 means saved; any other byte counts as refused.
    if (answered >= 0)
        return end (answered == 1 ? Outcome::saved : Outcome::refused);

    if (++waitTicks >= answerLimitTicks)
        return end (Outcome::silent);

    setProgress (waitTicks, answerLimitTicks);
    return true;
}

// Only notes the byte; the next tick acts on it. The first answer wins, and one that comes before
// the command was sent, after the job ended or with fewer than nine bytes is ignored.
void BelugaProgramSaveJob::answer (const std::uint8_t* body, int size)
{
    if (isWaiting() && answered < 0 && body != nullptr && size >= 9)
        answered = body[8];
}

void BelugaProgramSaveJob::cancelled()
{
    if (outcome == Outcome::running)
        end (Outcome::cancelled);
}
} // namespace Solvane
