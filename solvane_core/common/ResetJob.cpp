/*
 * Sends a reset and reports how it ended. start asks the guards, sends, and then either closes
 * with a box, for a controller that does not answer, or hands the job to a WorkerThread. From
 * there tick polls: answeredFor sets the flags on the running job, and tick turns them into one
 * closing box or counts up to the timeout.
 */
#include "ResetJob.h"

#include "BootloaderWriteGuard.h"
#include "UnreadWriteGuard.h"
#include "WorkerThread.h"
#include "WriteQuestion.h"

namespace Solvane
{
ResetJob::ResetJob (AppEnvironment* environmentToUse, Device* deviceToUse, const juce::String& writeName, const juce::String& done)
    : WorkerJob (environmentToUse, deviceToUse), write (writeName), doneText (done)
{
    progress = 1.01; // above 1: an endless bar, since the controller says when it is done
    statusText = write + "...";
}

std::unique_ptr<WorkerThread> ResetJob::start (std::unique_ptr<ResetJob> job, bool controllerAnswers, const std::function<void()>& send)
{
    auto* device = job->getDevice();
    auto* environment = job->getEnvironment();
    // A copy, so that the window title built at the end does not depend on job, which the same
    // call gives away.
    const auto write = job->write;

    // Refused before anything goes: the guard's box says why, and the log says it in the same words.
    if (device != nullptr)
    {
        std::vector<UserPrompts::BoxText> told;
        bool refused;
        {
            // Collects the boxes the guards raise into told, so the log can repeat the first. The
            // second guard is not asked once the first has refused, which keeps it to one reason.
            const UserPrompts::BoxesRaised noted (told);
            refused = BootloaderWriteGuard::refuses (*device, environment, write) || UnreadWriteGuard::refuses (*device, environment, write);
        }
        if (refused)
        {
            const auto box = told.empty() ? UserPrompts::BoxText {} : told.front();
            // A box titled with the write's own name passes an empty title, since the log line is
            // given that name already.
            WriteQuestion::logEnded (device, write, "refused, nothing was sent", box.title == write ? juce::String() : box.title, box.message);
            return nullptr;
        }
    }

    // Reached only past the guards, and for both kinds of controller. The job is not running yet,
    // so its timeout counts from after the send.
    send();

    if (! controllerAnswers)
    {
        // Only what went out can be claimed: the controller never says whether it reset.
        const auto name = WriteQuestion::nameInSentence (device);
        const auto told = "The " + write.toLowerCase() + " was sent to " + (name.isEmpty() ? juce::String ("the controller") : name)
                          + ", which does not answer it: it is not confirmed. Choose Device > Sync to see the settings it now holds.";
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, write, told, "OK");
        WriteQuestion::logEnded (device, write, "sent, not confirmed", {}, told);
        return nullptr;
    }

    auto thread = std::make_unique<WorkerThread> (write + "...", false, std::move (job));
    thread->launch();
    return thread;
}

void ResetJob::answeredFor (const Device* device)
{
    // The cast passes over the device's other kinds of job. answered() without an argument records
    // a confirmation: refused false, done true.
    WorkerThread::forEachRunningJobOf (device, [] (WorkerJob& job)
    {
        if (auto* reset = dynamic_cast<ResetJob*> (&job))
            reset->answered();
    });
}

bool ResetJob::tick()
{
    const auto tell = [] (const UserPrompts::BoxText& box)
    { UserPrompts::get().showMessageBoxAsync (box.icon, box.title, box.message, box.buttonText); };

    // Looked at before the count, so an answer that is in by the last pass wins over the timeout.
    if (done)
    {
        tell (describeAnswer (! refused));
        return false;
    }

    // Passes 1 to 199 go on waiting and the 200th gives up; at 100 ms a pass that is about 20 s.
    if (++ticks < timeoutTicks)
        return true;

    timedOut = true;
    tell (describeUnanswered());
    return false;
}

juce::String ResetJob::describeOutcome() const
{
    if (done)
        return refused ? "refused, the controller did not reset" : "finished";
    // Covers each end without an answer, whether the wait ran out or the job was cut short.
    return "incomplete";
}

juce::String ResetJob::describeCancel() const
{
    return "The " + write.toLowerCase() + " was sent, but the controller did not confirm it. Plug it in again and "
           "choose Device > Sync to see the settings it holds.";
}

UserPrompts::BoxText ResetJob::describeAnswer (bool tookPlace) const
{
    if (tookPlace)
        return { UserPrompts::Icon::info, write, doneText, "OK" };
    return { UserPrompts::Icon::warning, write, "The controller refused the " + write.toLowerCase() + ": it did not reset.", "OK" };
}

UserPrompts::BoxText ResetJob::describeUnanswered() const
{
    return { UserPrompts::Icon::warning, write,
             "The controller did not confirm the " + write.toLowerCase() + ". Check its connection and sync it to see its settings.", "OK" };
}
} // namespace Solvane
