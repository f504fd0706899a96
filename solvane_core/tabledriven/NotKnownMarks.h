#pragma once

#include "common/Device.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace Solvane
{
/**
    Keeps the not-known mark (ferrocast::widgets::NotKnownMark) of a page's controls in step with
    the device's values origin: a control whose value was neither read, loaded nor set carries it.
    The origin tells it of every change (replies, loads, edits, File > New, a controller found anew);
    a page may also refresh right after a change it made. A control that goes away is skipped.
    Message thread only.
*/
class NotKnownMarks
{
public:
    explicit NotKnownMarks (Device* device);

    /** The control shows the value under this key. */
    void add (juce::Component& control, const juce::String& key);

    /** Sets every control's mark from the origin now. */
    void refresh();

    /** The keys of the controls marked just now, in the order added. */
    juce::StringArray getMarkedKeys() const;

    /** The keys of every control still there, in the order added. */
    juce::StringArray getKeys() const;

private:

    struct Entry
    {
        juce::Component::SafePointer<juce::Component> control;
        juce::String key;
    };

    Device* device; // not owned; outlives the page
    std::vector<Entry> entries;
    std::unique_ptr<ValuesOrigin::Watch> watch;
};
} // namespace Solvane
