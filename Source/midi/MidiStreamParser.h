#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <functional>
#include <vector>

/**
    Splits a byte stream into whole MIDI messages.

    The stream carries each message complete: no running status, SysEx from F0 to
    F7 inclusive, and realtime bytes (F8 to FF) standing alone, also inside a SysEx.
    Bytes that form no message are dropped: data bytes without a status, a stray F7,
    the undefined F4 and F5, and a message cut short by a new status byte. A SysEx
    longer than maxSysExSize bytes is dropped whole; parsing resumes at the next
    status byte.

    Not thread-safe: each stream has its own parser.
*/
class MidiStreamParser
{
public:
    using MessageHandler = std::function<void (const juce::MidiMessage&)>;

    /** The longest SysEx accepted, F0 and F7 included. */
    static constexpr size_t maxSysExSize = 64 * 1024;

    /** Parses the bytes and hands each message completed by them to the handler,
        stamped with the given time in seconds. */
    void feed (const void* data, size_t numBytes, double timeStamp, const MessageHandler& handler);

    /** Forgets any partial message. */
    void reset();

    /** Convenience for tests and tools: all messages the bytes complete. */
    std::vector<juce::MidiMessage> parse (const void* data, size_t numBytes, double timeStamp = 0.0);

private:
    enum class State
    {
        idle,           // waiting for a status byte
        message,        // collecting a channel or system common message
        sysEx,          // collecting a SysEx
        skippingSysEx   // a SysEx grew too long: dropping until it ends
    };

    void startMessage (uint8_t status);

    State state = State::idle;
    std::vector<uint8_t> pending;
    size_t expectedSize = 0;
};
