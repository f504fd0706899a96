/*
 * Remembers the port each device was found on and words the messages for syncs and writes that
 * fell short. finish closes a sync: it sets the device's synced mark and, for a shortfall, sends
 * one text from describeIncomplete to both the log and a box. countByRecord restates a shortfall
 * in settings, using the device's ValuesOrigin, for describeIncomplete to word.
 */
#include "SyncEnding.h"
#include "ModelName.h"
#include "UserPrompts.h"

#include <map>

namespace Solvane
{
namespace
{
    // What the hub and the syncs tell of each device, kept here so that the device class stays as it is.
    struct Notes
    {
        juce::String port;
    };

    // Both functions that touch notes() hold this lock for the whole of their access.
    juce::CriticalSection& notesLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    std::map<const Device*, Notes>& notes()
    {
        static std::map<const Device*, Notes> all;
        return all;
    }
} // namespace

void SyncEnding::controllerFound (const Device& device, const juce::String& portName)
{
    const juce::ScopedLock sl (notesLock());
    // The device's address is the key, so finding the same device again replaces its port name.
    notes()[&device].port = portName;
}

juce::String SyncEnding::portOf (const Device& device)
{
    const juce::ScopedLock sl (notesLock());
    const auto found = notes().find (&device);
    // The string is copied out while the lock is still held; a device with no entry gives an empty
    // name.
    return found != notes().end() ? found->second.port : juce::String();
}

void SyncEnding::defaultsShown (const Device& device)
{
    device.getValuesOrigin().defaultsShown();
}

void SyncEnding::valueRead (const Device& device)
{
    device.getValuesOrigin().valueRead();
}

bool SyncEnding::hasReadValues (const Device& device)
{
    return device.getValuesOrigin().getSource() != ValuesOrigin::Source::notRead;
}

juce::String SyncEnding::describeController (Device& device)
{
    return ModelName::describeController (device.getName(), portOf (device));
}

juce::String SyncEnding::unplugged (const juce::String& controller)
{
    // The controller's name opens the sentence, so it has to come capitalised, as
    // describeController words it.
    return controller + " was unplugged.";
}

juce::String SyncEnding::stoppedAnswering (const juce::String& controller)
{
    return controller + " stopped answering, so Solvane stopped talking to it; it is still plugged in.";
}

juce::String SyncEnding::describeWriteFoundSilent (Device& device)
{
    return describeController (device) + " does not answer its status check, so nothing was written to it. Plug it in "
           "again and check its cable; once it answers, Solvane reads it, and you can try again.";
}

void SyncEnding::writeFoundSilent (Device& device, const juce::String& title)
{
    // Built once, so the log and the box say the same.
    const auto text = describeWriteFoundSilent (device);
    juce::Logger::writeToLog (title + ": " + text);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, text, "OK");
}

juce::String SyncEnding::loadAgain (bool unplugged)
{
    return unplugged ? "Once it is plugged in again, its sync at connection reads what it holds: load the project again to write it whole."
                     : "Load the project again to write it whole.";
}

juce::String SyncEnding::counted (int n, const juce::String& one, const juce::String& many)
{
    // Only 1 takes the singular: 0 gives "0 requests".
    return juce::String (n) + " " + (n == 1 ? one : many);
}

juce::String SyncEnding::listed (const juce::StringArray& parts)
{
    // Takes the empty list as well, which has no last part to split off below. Parts a, b and c
    // come out as "a, b and c".
    if (parts.size() <= 1)
        return parts.joinIntoString ({});

    auto first = parts;
    first.remove (first.size() - 1);
    return first.joinIntoString (", ") + " and " + parts[parts.size() - 1];
}

juce::String SyncEnding::notKnownSettings (const Device& device)
{
    const auto& origin = device.getValuesOrigin();
    const auto notKnown = origin.countNotKnown();
    if (notKnown == 0)
        return {};

    // With 3 not known of 40 in use this reads "3 of its 40 settings". The noun follows the total,
    // not the number missing.
    return juce::String (notKnown) + " of its " + counted (origin.countInUse(), "setting", "settings");
}

void SyncEnding::countByRecord (Shortfall& shortfall, const Device& device)
{
    if (shortfall.isComplete())
        return;

    if (const auto settings = notKnownSettings (device); settings.isNotEmpty())
    {
        // One count from the record replaces the parts the sync listed. The flag makes
        // describeIncomplete drop the number of requests, so the message does not give two counts
        // of different things.
        shortfall.unread = { settings };
        shortfall.countedByRecord = true;
    }
    // Every value it keeps is known (read before, or the request asked for none): no count of settings to give.
    else if (device.getValuesOrigin().countTracked() > 0)
    {
        // With the list empty, describeIncomplete falls back to "some values". A device that
        // tracks no values takes neither branch and keeps the list the sync made.
        shortfall.unread.clear();
    }
}

juce::String SyncEnding::describeIncomplete (Device& device, const Shortfall& shortfall)
{
    if (shortfall.isComplete())
        return {};

    // Three lost requests followed by silence read "left 3 requests unanswered, then stopped
    // answering"; when counted by the record, "left requests unanswered, then stopped answering".
    juce::String what;
    if (shortfall.unanswered > 0)
        what << "left "
             << (! shortfall.countedByRecord ? counted (shortfall.unanswered, "request", "requests")
                                             : juce::String (shortfall.unanswered == 1 ? "a request" : "requests"))
             << " unanswered";
    if (shortfall.stoppedAnswering)
        what << (what.isEmpty() ? "stopped answering" : ", then stopped answering");

    auto unread = listed (shortfall.unread);
    if (unread.isEmpty())
        unread = "some values";

    return describeController (device) + " " + what + ": " + unread
           + " went unread. " + shortfall.shownIn + " may not show everything the controller holds: " + shortfall.readAgain
           + ". If answers are lost again, check the controller's USB cable.";
}

void SyncEnding::finish (Device& device, const Shortfall& shortfall, const juce::String& logSource)
{
    const bool complete = shortfall.isComplete();
    // Called for a shortfall too, with false, so that a device synced earlier does not go on
    // counting as synced.
    device.setSynced (complete);

    // Whatever a model's replies mark on their way, a read that got every answer has read the controller.
    if (complete)
    {
        device.getValuesOrigin().valueRead();
        return;
    }

    const auto text = describeIncomplete (device, shortfall);
    juce::Logger::writeToLog (logSource + ": " + text);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, incompleteTitle, text, "OK");
}

juce::String SyncEnding::describeCancel (Device& device)
{
    const auto model = ModelName::of (device.getName());

    // Turns on the device's record rather than on this sync alone: where values were read earlier,
    // the text below is used instead. The replaced first letter turns "The" into "the", as the
    // name stands inside a sentence here.
    if (! hasReadValues (device))
        return "The sync was cancelled before anything was read from "
               + describeController (device).replaceSection (0, 1, "t")
               + ": the page shows no values read from the controller. Choose Device > Sync to read it.";

    return "The sync stopped before it finished: the editor may not show everything the " + model
           + " holds. Choose Device > Sync to read it again.";
}
} // namespace Solvane
