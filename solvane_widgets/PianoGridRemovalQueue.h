#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

class PianoGrid;
class PianoGridNote;

/** Removes notes one at a time with a pause between them, driven by a timer so the message
    thread never waits: each removal sends a message to the controller, which must not be
    flooded, while the editor stays responsive. */
class PianoGridRemovalQueue : private juce::Timer
{
public:
    explicit PianoGridRemovalQueue (PianoGrid& owner);
    ~PianoGridRemovalQueue() override;

    /** Queues the notes not queued already; removes the first at once when idle. */
    void add (const juce::Array<PianoGridNote*>& notes);

    /** Removes the next queued note that is still in the grid; false when none was left. */
    bool removeNext();

    int getNumPending() const noexcept      { return pending.size(); }
    bool isQueued (const PianoGridNote* note) const;
    void clear();

    /** Pause between two removals. */
    int intervalMs = 100;

private:
    void timerCallback() override;

    PianoGrid& grid;
    juce::Array<juce::Component::SafePointer<PianoGridNote>> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGridRemovalQueue)
};

} // namespace ferrocast::widgets
