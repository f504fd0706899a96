/*
 * Writes events one at a time, so a block too big for the queue still gets its first events in.
 */
#include "MidiQueue.h"

namespace Solvane::Host
{
void MidiQueue::push (const juce::MidiBuffer& buffer)
{
    for (const auto metadata : buffer)
        fifoManager.write (1).forEach ([&] (int destination)
        {
            messageSlots[(size_t) destination] = metadata.getMessage();
        });
}
} // namespace Solvane::Host
