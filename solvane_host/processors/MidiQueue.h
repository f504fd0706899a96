#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <vector>

namespace Solvane::Host
{
/** A single-producer, single-consumer queue of MIDI messages from the audio thread to the
    message thread; its slots are allocated once, so pushing never allocates them. */
class MidiQueue
{
public:
    static constexpr int queueSize = 1 << 14;

    /** Audio thread: copies each event, with its position in the block as its time stamp;
        events that find the queue full are dropped. */
    void push (const juce::MidiBuffer& buffer);

    /** Message thread: hands every waiting message to out, oldest first. */
    template <typename OutputIt>
    void pop (OutputIt out)
    {
        const auto scope = fifoManager.read (fifoManager.getNumReady());
        out = std::copy (messageSlots.begin() + scope.startIndex1, messageSlots.begin() + scope.startIndex1 + scope.blockSize1, out);
        std::copy (messageSlots.begin() + scope.startIndex2, messageSlots.begin() + scope.startIndex2 + scope.blockSize2, out);
    }

private:
    juce::AbstractFifo fifoManager { queueSize };
    std::vector<juce::MidiMessage> messageSlots = std::vector<juce::MidiMessage> (queueSize);
};
} // namespace Solvane::Host
