#include "PianoGridRemovalQueue.h"
#include "PianoGrid.h"

namespace ferrocast::widgets
{

PianoGridRemovalQueue::PianoGridRemovalQueue (PianoGrid& owner)
    : grid (owner)
{
}

PianoGridRemovalQueue::~PianoGridRemovalQueue()
{
    stopTimer();
}

bool PianoGridRemovalQueue::isQueued (const PianoGridNote* note) const
{
    for (const auto& queued : pending)
        if (queued.getComponent() == note)
            return true;

    return false;
}

void PianoGridRemovalQueue::add (const juce::Array<PianoGridNote*>& notes)
{
    for (auto* note : notes)
        if (note != nullptr && ! isQueued (note))
            pending.add (juce::Component::SafePointer<PianoGridNote> (note));

    // A running timer already keeps the pause since the last removal.
    if (isTimerRunning() || pending.isEmpty())
        return;

    if (removeNext())
        startTimer (juce::jmax (1, intervalMs));
}

bool PianoGridRemovalQueue::removeNext()
{
    while (! pending.isEmpty())
    {
        auto* note = pending.removeAndReturn (0).getComponent();

        // Notes deleted or taken out some other way since they were queued are skipped.
        if (note != nullptr && grid.items.contains (note))
        {
            grid.removeQueuedNote (note);
            return true;
        }
    }

    return false;
}

void PianoGridRemovalQueue::clear()
{
    pending.clear();
    stopTimer();
}

void PianoGridRemovalQueue::timerCallback()
{
    // The timer runs one pause past the last removal, so a new batch keeps the spacing too.
    if (! removeNext())
        stopTimer();
}

} // namespace ferrocast::widgets
