#pragma once

#include "common/Device.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Solvane
{
/**
    Keeps the not-known mark (ferrocast::widgets::NotKnownMark) of a page's controls in step with
    the device's values origin: a control whose value was neither read, loaded nor set carries it.
    The origin changes from replies, loads, edits, File > New and a controller found anew, none of
    which tells a page, so the page looks again on each of its ticks and right after a change
    it knows of (refresh). A control that goes away is skipped. Message thread only.
*/
class NotKnownMarks : private juce::Timer
{
public:
    explicit NotKnownMarks (Device* device);
    ~NotKnownMarks() override;

    /** The control shows the value under this key. */
    void add (juce::Component& control, const juce::String& key);

    /** Sets every control's mark from the origin now. */
    void refresh();

    /** The keys of the controls marked just now, in the order added. */
    juce::StringArray getMarkedKeys() const;

    /** The keys of every control still there, in the order added. */
    juce::StringArray getKeys() const;

    static constexpr int refreshIntervalMs = 100;

private:
    void timerCallback() override { refresh(); }

    struct Entry
    {
        juce::Component::SafePointer<juce::Component> control;
        juce::String key;
    };

    Device* device; // not owned; outlives the page
    std::vector<Entry> entries;
};
} // namespace Solvane
