/*
 * Records where values came from at two levels: a source for each key, and one source for the
 * whole record. The key lists and maps are guarded by lock, while the whole record's source and
 * the flags are atomics read without it. Methods that edit the key data leave the locked block
 * before they call changed(), which posts through a juce::ChangeBroadcaster to the Watch objects
 * on the message thread. A key's own entry takes precedence over the whole record's source when
 * of() answers.
 */
#include "ValuesOrigin.h"

namespace Solvane
{
ValuesOrigin::Watch::Watch (ValuesOrigin& origin, std::function<void()> onChange)
    : watched (origin), changed (std::move (onChange))
{
    watched.notices.addChangeListener (this);
}

ValuesOrigin::Watch::~Watch()
{
    // Ends the callbacks before the stored function is destroyed.
    watched.notices.removeChangeListener (this);
}

void ValuesOrigin::Watch::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (changed)
        changed();
}

void ValuesOrigin::changed()
{
    // Posts one message however many changes come before it is delivered; none while nothing watches.
    notices.sendChangeMessage();
}

void ValuesOrigin::setSource (const juce::String& key, Source keySource)
{
    bool changedNow = false;
    {
        const juce::ScopedLock sl (lock);
        // try_emplace leaves an existing entry as it was, so the old source can still be compared
        // on the next line. A key going from read to loaded is told; marking it loaded again is
        // not.
        const auto [entry, added] = byKey.try_emplace (key, keySource);
        changedNow = added || entry->second != keySource;
        entry->second = keySource;
    }

    if (changedNow)
        changed();
}

void ValuesOrigin::defaultsShown() noexcept
{
    source = Source::notRead;
    newProject = false;
    {
        const juce::ScopedLock sl (lock);
        // The tracked lists stay, so with no entries left each tracked key counts as not known
        // again.
        byKey.clear();
        outOfUse = usedByChoice;
    }
    changed();
}

void ValuesOrigin::track (const juce::StringArray& keys)
{
    {
        const juce::ScopedLock sl (lock);
        // Tracking a key again keeps its place in the order and any source it already has.
        for (const auto& key : keys)
            tracked.addIfNotAlreadyThere (key);
    }
    changed();
}

void ValuesOrigin::trackParts (const juce::StringArray& keys)
{
    {
        const juce::ScopedLock sl (lock);
        // Kept apart from tracked because the counts and getNotKnown() walk that list alone; of()
        // and allSet() look at both.
        for (const auto& key : keys)
            parts.addIfNotAlreadyThere (key);
    }
    changed();
}

void ValuesOrigin::trackUsedByChoice (const juce::StringArray& keys)
{
    {
        const juce::ScopedLock sl (lock);
        for (const auto& key : keys)
        {
            tracked.addIfNotAlreadyThere (key);
            // Only a key new to this set starts out of use, so a repeated call does not undo an
            // earlier setInUse().
            if (usedByChoice.insert (key).second)
                outOfUse.insert (key);
        }
    }
    changed();
}

void ValuesOrigin::setInUse (const juce::String& key, bool inUse)
{
    bool changedNow = false;
    {
        const juce::ScopedLock sl (lock);
        // Both calls report whether the set really changed, so repeating the same state posts
        // nothing.
        changedNow = inUse ? outOfUse.erase (key) > 0 : outOfUse.insert (key).second;
    }

    if (changedNow)
        changed();
}

bool ValuesOrigin::isInUse (const juce::String& key) const
{
    const juce::ScopedLock sl (lock);
    return outOfUse.count (key) == 0;
}

void ValuesOrigin::markRead (const juce::String& key)
{
    // Moves the whole record to read and clears the new-project and silent flags before the key
    // gets its own source.
    valueRead();
    setSource (key, Source::read);
}

void ValuesOrigin::markLoaded (const juce::String& key)
{
    newProject = false;
    setSource (key, Source::loaded);
}

void ValuesOrigin::markSet (const juce::String& key)
{
    newProject = false; // a value chosen after File > New is written to the controller
    setSource (key, Source::set);
}

void ValuesOrigin::markNotKnown (const juce::String& key)
{
    setSource (key, Source::notRead);
}

void ValuesOrigin::allSet()
{
    // A new project's defaults never stand for a controller nothing was read from: its note and guard stay.
    if (isUnread())
        return;

    // Reached with nothing read only by a model that has not called readBegins(). A record already
    // read or loaded keeps its whole source, though its keys become set below.
    if (source == Source::notRead)
        source = Source::set;

    newProject = true;

    {
        const juce::ScopedLock sl (lock);
        for (const auto& key : tracked)
            byKey[key] = Source::set;
        for (const auto& key : parts)
            byKey[key] = Source::set;
    }
    changed();
}

ValuesOrigin::Source ValuesOrigin::of (const juce::String& key) const
{
    const juce::ScopedLock sl (lock);
    // An entry wins even for an untracked key. Without one, a tracked key or part is not known,
    // and only other keys fall back to the whole record's source.
    if (const auto found = byKey.find (key); found != byKey.end())
        return found->second;
    return tracked.contains (key) || parts.contains (key) ? Source::notRead : source.load();
}

bool ValuesOrigin::notKnownUnderLock (const juce::String& trackedKey) const
{
    // The whole record's source is left out on purpose: one value read does not make the other
    // tracked keys known.
    const auto found = byKey.find (trackedKey);
    return found == byKey.end() || found->second == Source::notRead;
}

juce::StringArray ValuesOrigin::getNotKnown() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray keys;
    for (const auto& key : tracked)
        if (notKnownUnderLock (key))
            keys.add (key);
    return keys;
}

int ValuesOrigin::countTracked() const
{
    const juce::ScopedLock sl (lock);
    return tracked.size();
}

int ValuesOrigin::countNotKnown() const
{
    const juce::ScopedLock sl (lock);
    int count = 0;
    // With A, B and C tracked, only A read and C out of use, this gives 1 (B), countInUse() gives
    // 2 and getNotKnown() lists B and C.
    for (const auto& key : tracked)
        if (notKnownUnderLock (key) && outOfUse.count (key) == 0)
            ++count;
    return count;
}

int ValuesOrigin::countInUse() const
{
    const juce::ScopedLock sl (lock);
    int count = 0;
    for (const auto& key : tracked)
        if (outOfUse.count (key) == 0)
            ++count;
    return count;
}

bool ValuesOrigin::isPartlyUnread() const
{
    // Keys out of use do not make the record partly unread, as countNotKnown() skips them.
    return reads && ! isUnread() && countNotKnown() > 0;
}

void ValuesOrigin::valueRead() noexcept
{
    // Each exchange has its own statement so that all three take effect; inside one || expression
    // the later ones could be skipped.
    const bool wasRead = source.exchange (Source::read) == Source::read;
    const bool wasNew = newProject.exchange (false);
    const bool wasSilent = silent.exchange (false); // it answered

    // Each answer of a read comes here: only the first that changes something tells the watches.
    if (! wasRead || wasNew || wasSilent)
        changed();
}

void ValuesOrigin::loaded() noexcept
{
    // A file's values stand for the controller only where it was read first: a load is refused otherwise.
    if (source != Source::notRead)
    {
        // Keys keep their own sources here; markLoaded() changes those one by one.
        source = Source::loaded;
        newProject = false;
        changed();
    }
}

void ValuesOrigin::setSilent (bool isSilent)
{
    // exchange() returns the old state, so repeated checks with the same result post nothing.
    if (silent.exchange (isSilent) != isSilent)
        changed();
}

void ValuesOrigin::readBegins() noexcept
{
    // Nothing here sets reads back to false, so only the first read posts a change.
    if (! reads.exchange (true))
        changed();
}
} // namespace Solvane
