/*
 * Keeps a bounded log of MIDI messages and tells a single callback once a batch is in or the log
 * is emptied.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <vector>

namespace Solvane::Host
{
/** The logged messages, oldest first, at most the newest listCapacity of them. */
class MidiListModel
{
public:
    static constexpr size_t listCapacity = 1000;

    template <typename It>
    void addMessages (It begin, It end)
    {
        const auto count = (size_t) std::distance (begin, end);
        const auto numNew = std::min (listCapacity, count);
        // With 990 stored and 30 new, the 20 oldest go, which leaves 970 + 30 = 1000.
        const auto numToRemove = storedMessages.size() + numNew > listCapacity ? storedMessages.size() + numNew - listCapacity : 0;
        storedMessages.erase (storedMessages.begin(), storedMessages.begin() + (std::ptrdiff_t) numToRemove);
        // A batch of 1200 skips its first 200, so only its newest 1000 are copied.
        storedMessages.insert (storedMessages.end(), std::next (begin, (std::ptrdiff_t) (count - numNew)), end);

        if (changeCallback != nullptr)
            changeCallback();
    }

    void clearMessages();

    // The index is not checked: it must be below size().
    const juce::MidiMessage& operator[] (size_t index) const { return storedMessages[index]; }
    size_t size() const { return storedMessages.size(); }

    std::function<void()> changeCallback;

private:
    std::vector<juce::MidiMessage> storedMessages;
};
} // namespace Solvane::Host
