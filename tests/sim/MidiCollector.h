/*
 * Records the MIDI messages a callback receives so that a test on another thread can wait for them
 * and compare them. The callback appends under the lock and wakes waitFor, and the getters return
 * copies taken under the same lock, so a result does not change while the test looks at it.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

/** The raw bytes of a message, for comparisons in tests. */
inline std::vector<uint8_t> bytesOf (const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    return std::vector<uint8_t> (raw, raw + message.getRawDataSize());
}

/** A MIDI input callback that keeps what it is given, for tests on any thread. */
class MidiCollector : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        messages.push_back (message);
        nonNullSources += source != nullptr ? 1 : 0;
        changed.notify_all();
    }

    bool waitFor (size_t count, int timeoutMs) const
    {
        std::unique_lock<std::mutex> guard (lock);
        /* The count is tested before the first wait too, so messages that came earlier satisfy it
           at once; after a timeout the result is one last test. */
        return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return messages.size() >= count; });
    }

    std::vector<juce::MidiMessage> get() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return messages;
    }

    std::vector<std::vector<uint8_t>> getBytes() const
    {
        std::vector<std::vector<uint8_t>> result;
        /* get() takes the lock itself; holding it here as well would deadlock, as std::mutex is
           not recursive. */
        for (const auto& m : get())
            result.push_back (bytesOf (m));
        return result;
    }

    size_t size() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return messages.size();
    }

    int getNonNullSources() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return nonNullSources;
    }

private:
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<juce::MidiMessage> messages;
    int nonNullSources = 0;
};
