/*
 * Pairs controls with value keys and marks a control while the device's values origin does not
 * know its key. Adding a control sets its mark at once, and the watch made in the constructor runs
 * refresh() on later changes. Without a device no mark is touched.
 */
#include "NotKnownMarks.h"

#include <NotKnownMark.h>

namespace Solvane
{
NotKnownMarks::NotKnownMarks (Device* deviceToUse) : device (deviceToUse)
{
    // The callback captures this; watch is the last member, so it is destroyed before the entries
    // refresh() walks.
    if (device != nullptr)
        watch = std::make_unique<ValuesOrigin::Watch> (device->getValuesOrigin(), [this] { refresh(); });
}

void NotKnownMarks::add (juce::Component& control, const juce::String& key)
{
    entries.push_back ({ &control, key });

    if (device != nullptr)
        ferrocast::widgets::NotKnownMark::set (control, ! device->getValuesOrigin().isKnown (key));
}

void NotKnownMarks::refresh()
{
    if (device == nullptr)
        return;

    for (auto& entry : entries)
        if (auto* control = entry.control.getComponent())
            ferrocast::widgets::NotKnownMark::set (*control, ! device->getValuesOrigin().isKnown (entry.key));
}

juce::StringArray NotKnownMarks::getMarkedKeys() const
{
    juce::StringArray keys;
    // Reads the mark off the control, not the origin, so the result is what the last add() or
    // refresh() left.
    for (const auto& entry : entries)
        if (auto* control = entry.control.getComponent(); control != nullptr && ferrocast::widgets::NotKnownMark::isSet (*control))
            keys.add (entry.key);
    return keys;
}
juce::StringArray NotKnownMarks::getKeys() const
{
    juce::StringArray keys;
    for (const auto& entry : entries)
        if (entry.control.getComponent() != nullptr)
            keys.add (entry.key);
    return keys;
}
} // namespace Solvane
