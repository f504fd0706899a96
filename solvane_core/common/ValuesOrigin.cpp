#include "ValuesOrigin.h"

namespace Solvane
{
void ValuesOrigin::defaultsShown() noexcept
{
    source = Source::notRead;
    newProject = false;
    const juce::ScopedLock sl (lock);
    byKey.clear();
}

void ValuesOrigin::track (const juce::StringArray& keys)
{
    const juce::ScopedLock sl (lock);
    for (const auto& key : keys)
        tracked.addIfNotAlreadyThere (key);
}

void ValuesOrigin::markRead (const juce::String& key)
{
    valueRead();
    const juce::ScopedLock sl (lock);
    byKey[key] = Source::read;
}

void ValuesOrigin::markLoaded (const juce::String& key)
{
    newProject = false;
    const juce::ScopedLock sl (lock);
    byKey[key] = Source::loaded;
}

void ValuesOrigin::markSet (const juce::String& key)
{
    newProject = false; // a value chosen after File > New is written to the controller
    const juce::ScopedLock sl (lock);
    byKey[key] = Source::set;
}

void ValuesOrigin::allSet()
{
    // A new project's defaults never stand for a controller nothing was read from: its note and guard stay.
    if (isUnread())
        return;

    if (source == Source::notRead)
        source = Source::set;

    newProject = true;

    const juce::ScopedLock sl (lock);
    for (const auto& key : tracked)
        byKey[key] = Source::set;
}

ValuesOrigin::Source ValuesOrigin::of (const juce::String& key) const
{
    const juce::ScopedLock sl (lock);
    if (const auto found = byKey.find (key); found != byKey.end())
        return found->second;
    return tracked.contains (key) ? Source::notRead : source.load();
}

juce::StringArray ValuesOrigin::getNotKnown() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray keys;
    for (const auto& key : tracked)
        if (const auto found = byKey.find (key); found == byKey.end() || found->second == Source::notRead)
            keys.add (key);
    return keys;
}

int ValuesOrigin::countTracked() const
{
    const juce::ScopedLock sl (lock);
    return tracked.size();
}

bool ValuesOrigin::isPartlyUnread() const
{
    return reads && ! isUnread() && ! getNotKnown().isEmpty();
}

void ValuesOrigin::valueRead() noexcept
{
    source = Source::read;
    newProject = false;
    silent = false; // it answered
}

void ValuesOrigin::loaded() noexcept
{
    // A file's values stand for the controller only where it was read first: a load is refused otherwise.
    if (source != Source::notRead)
    {
        source = Source::loaded;
        newProject = false;
    }
}

void ValuesOrigin::readBegins() noexcept
{
    reads = true;
}
} // namespace Solvane
