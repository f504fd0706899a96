#pragma once

#include "Device.h"

namespace Solvane
{
/**
    What a sync (a read of the controller into the editor) says when it ends, the same for every
    model: nothing when every answer came; "Sync Incomplete" when it moved past unanswered requests
    or gave up, naming the controller, what went unread and what to do; and after a Cancel, whether
    the page shows anything read from the controller at all.
*/
class SyncEnding
{
public:
    /** What a read left unread. Each part of unread is counted in the person's words ("1 setting",
        "2 of its 37 values", "sequence 4 and everything after it"). */
    struct Shortfall
    {
        int unanswered = 0;            // requests the controller left unanswered and the read moved past
        bool stoppedAnswering = false; // the read gave up: what came after was never asked
        juce::StringArray unread;
        /** unread is what the device's record of its values does not know (countByRecord): the requests behind it go
            uncounted, as one may ask for no setting or for several. */
        bool countedByRecord = false;

        /** Where the values are shown, and how to read them again. */
        juce::String shownIn = "The editor";
        juce::String readAgain = "choose Device > Sync to read it again";

        bool isComplete() const noexcept { return unanswered == 0 && ! stoppedAnswering && unread.isEmpty(); }
    };

    static constexpr const char* incompleteTitle = "Sync Incomplete";

    /** "1 setting", "2 settings". */
    static juce::String counted (int n, const juce::String& one, const juce::String& many);

    /** "a", "a and b", "a, b and c". */
    static juce::String listed (const juce::StringArray& parts);

    /** The values the device's record does not know, as its pages' note and a save count them ("29 of its 34
        settings"); empty where the record keeps no value by its key, or knows them all. */
    static juce::String notKnownSettings (const Device& device);

    /** What went unread, counted as the record knows it where it keeps values by key: the box then says what the
        note and a save say. Where the record knows every value (read before, or the requests asked for none), no
        count is given. */
    static void countByRecord (Shortfall& shortfall, const Device& device);

    /** The "Sync Incomplete" text; empty for a complete read. */
    static juce::String describeIncomplete (Device& device, const Shortfall& shortfall);

    /** The read has ended: the device is synced only when it is complete; otherwise the log and one
        "Sync Incomplete" box say what went unread. The device's status is the job's to set. */
    static void finish (Device& device, const Shortfall& shortfall, const juce::String& logSource);

    /** What a cancelled read says: the page shows no value read from the controller when none has
        been since its defaults were set, otherwise that it may not show everything it holds. */
    static juce::String describeCancel (Device& device);

    /** The hub found the device's controller on this port: the messages name it ('The Plover on port "…"'). */
    static void controllerFound (const Device& device, const juce::String& portName);
    static juce::String portOf (const Device& device);

    /** The device's pages were set to their defaults: nothing on them is read from the controller. */
    static void defaultsShown (const Device& device);

    /** A sync took an answer: the pages hold a value read from the controller. Any thread. */
    static void valueRead (const Device& device);
    static bool hasReadValues (const Device& device);

    /** 'The Plover on port "Harlun Plover"', as the hub names it. */
    static juce::String describeController (Device& device);

    /** Why a write was cut short when its controller went: 'The Lark on port "Harlun Lark" was unplugged.' */
    static juce::String unplugged (const juce::String& controller);

    /** A write (title: "Loading") asked the controller's status before its first write and had no answer: it ends
        having written nothing, and one message, logged as well, says so and what to do. */
    static void writeFoundSilent (Device& device, const juce::String& title);
    static juce::String describeWriteFoundSilent (Device& device);

    /** Why a write was cut short when the hub dropped its controller for its silence, still plugged in. */
    static juce::String stoppedAnswering (const juce::String& controller);

    /** The last words of a load that stopped part-way: load the project again. When it stopped because the
        controller was unplugged, nothing can be read or written until it is back, and then its sync at
        connection first reads what it holds. */
    static juce::String loadAgain (bool unplugged);
};
} // namespace Solvane
