#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>

namespace Solvane
{
/**
    Where the values a device's pages show come from, value by value: read from the controller, loaded
    from a file, set by the person (File > New counts as set), or not known (the defaults shown when the
    controller was found, nothing read for that value since). Each device owns one; the hub, the reads,
    the pages and File > New / Load set it, and every path that shows, writes or saves the values asks it
    (UnreadWriteGuard, ProjectFile). Any thread.

    A value is named by its key in the device's value tree (the key a project file keeps it under). A
    model's pages name their keys with track(); a key never tracked has the whole record's source, which
    is all a model that reads its controller as one piece keeps.

    Whatever changes the record, on whatever thread, its watches (Watch) are told so on the message thread,
    once for changes that come close together: that is how every page's not-known marks follow it.
*/
class ValuesOrigin
{
public:
    /** While it lives, calls its function on the message thread after the record has changed; changes that
        come before the call are told in that one call. Made and ended on the message thread, before the
        record goes. */
    class Watch : private juce::ChangeListener
    {
    public:
        Watch (ValuesOrigin& origin, std::function<void()> onChange);
        ~Watch() override;

    private:
        void changeListenerCallback (juce::ChangeBroadcaster*) override;

        ValuesOrigin& watched;
        std::function<void()> changed;

        JUCE_DECLARE_NON_COPYABLE (Watch)
    };

    enum class Source
    {
        notRead, // not known: nothing read, loaded or set for it since the controller was found
        read,
        loaded,
        set
    };

    //==============================================================================
    /** The pages were set to their defaults for a controller found anew: no value is known. */
    void defaultsShown() noexcept;

    /** The keys of the values the pages show; each starts not known. Calling it again adds keys. */
    void track (const juce::StringArray& keys);

    /** The value under this key came from the controller (marks the record read as a whole, too). */
    void markRead (const juce::String& key);

    /** The value under this key came from a file that held it as known. */
    void markLoaded (const juce::String& key);

    /** The person chose the value under this key. */
    void markSet (const juce::String& key);

    /** The value under this key is not known any more: emptied for a read to fill, or left unsure by a write cut short. */
    void markNotKnown (const juce::String& key);

    /** File > New: every value shown is the person's choice. Refused (nothing changes) where nothing was
        read yet, as a write of a new project's defaults to a controller never read is. */
    void allSet();

    /** Whether the values shown are a new project's (File > New), not what the controller holds: nothing was
        read, loaded or set for any of them since. */
    bool showsNewProject() const noexcept { return newProject; }

    /** Where the value under this key came from; the whole record's source for a key never tracked. */
    Source of (const juce::String& key) const;
    bool isKnown (const juce::String& key) const { return of (key) != Source::notRead; }

    /** Tracks keys whose values are parts of the page but no settings (a sequence's Length, Swing, Gate and notes): each
        starts not known and follows the record as a tracked key does (read, loaded, set, File > New, a controller found
        anew), but no count the person is told and no list of what a save leaves out takes them in. */
    void trackParts (const juce::StringArray& keys);

    /** Tracks keys (as track() does) whose values only a choice beside them brings into use: a CC number the
        controller holds only while "CC" is chosen beside it. Each starts out of use, and is again whenever the
        controller is found anew (the choice is then not known either), until setInUse() says otherwise. */
    void trackUsedByChoice (const juce::StringArray& keys);

    /** Whether the controller holds the value under this key now. One out of use keeps its source: while not known
        it is left out of a save and nothing sends it; but it is no setting the person could read, so no count of
        settings takes it in. Every key is in use but those tracked by trackUsedByChoice() until this puts them in. */
    void setInUse (const juce::String& key, bool inUse);
    bool isInUse (const juce::String& key) const;

    /** The tracked keys whose value is not known, in the order they were tracked, in use or not: what a save
        leaves out. */
    juce::StringArray getNotKnown() const;
    /** Every key tracked, in use or not: whether a model's keys are tracked yet. */
    int countTracked() const;

    /** The counts the person is told (the note, a save, a sync's end): of the tracked keys in use, those whose value
        is not known, and all of them. */
    int countNotKnown() const;
    int countInUse() const;

    //==============================================================================
    // The record as a whole, for the models that read their controller as one piece and for the guards.

    /** A read took an answer: the pages hold a value read from the controller. */
    void valueRead() noexcept;

    /** A file's values were written to the controller. */
    void loaded() noexcept;

    /** A read of the controller began: the model is one whose pages stand for what its controller holds,
        so until something is read they stand for nothing. Kept for the run. */
    void readBegins() noexcept;

    /** The controller does not answer its status check (the hub found it silent), until it answers or is unplugged. */
    void setSilent (bool isSilent);
    bool isSilent() const noexcept { return silent; }

    Source getSource() const noexcept { return source; }
    bool readsItsController() const noexcept { return reads; }

    /** Whether the values shown stand for nothing the controller holds: its model reads it, and no value
        has been read, loaded or set since the defaults were shown. */
    bool isUnread() const noexcept { return reads && source == Source::notRead; }

    /** Whether some values shown are not known while others are: its model reads it, something is known,
        and at least one tracked key is not. */
    bool isPartlyUnread() const;

private:
    /** The record changed: its watches are told, on the message thread. Any thread. */
    void changed();
    /** Sets the key's source; tells the watches when that changes anything. */
    void setSource (const juce::String& key, Source keySource);
    /** Whether a tracked key's value is not known; with the lock held. */
    bool notKnownUnderLock (const juce::String& trackedKey) const;

    juce::ChangeBroadcaster notices; // its listeners are the watches
    std::atomic<Source> source { Source::notRead };
    std::atomic<bool> reads { false }, silent { false }, newProject { false };

    juce::CriticalSection lock;
    juce::StringArray tracked;                // under lock, in the pages' order
    juce::StringArray parts;                  // under lock; tracked by trackParts(), counted by none
    std::map<juce::String, Source> byKey;    // under lock; a tracked key missing here is not known
    std::set<juce::String> usedByChoice;     // under lock; tracked by trackUsedByChoice()
    std::set<juce::String> outOfUse;         // under lock
};
} // namespace Solvane
