#include "MidiStreamParser.h"

namespace
{
// Whole size of a message that starts with this status byte (0x80 to 0xF6, F0 excepted);
// 0 for status bytes that start no message.
size_t messageSizeFor (uint8_t status)
{
    if (status < 0xf0)
    {
        const auto kind = status & 0xf0;
        return (kind == 0xc0 || kind == 0xd0) ? 2 : 3;
    }

    switch (status)
    {
        case 0xf1: return 2; // MTC quarter frame
        case 0xf2: return 3; // song position
        case 0xf3: return 2; // song select
        case 0xf6: return 1; // tune request
        default:   return 0; // F4, F5 undefined; F7 without a SysEx
    }
}
} // namespace

void MidiStreamParser::reset()
{
    state = State::idle;
    pending.clear();
    expectedSize = 0;
}

void MidiStreamParser::startMessage (uint8_t status)
{
    pending.clear();

    if (status == 0xf0)
    {
        state = State::sysEx;
        pending.push_back (status);
        return;
    }

    expectedSize = messageSizeFor (status);

    if (expectedSize == 0)
    {
        state = State::idle;
        return;
    }

    state = State::message;
    pending.push_back (status);
}

void MidiStreamParser::feed (const void* data, size_t numBytes, double timeStamp, const MessageHandler& handler)
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    auto emit = [&] (const uint8_t* raw, size_t size)
    {
        if (handler != nullptr)
            handler (juce::MidiMessage (raw, (int) size, timeStamp));
    };

    for (size_t i = 0; i < numBytes; ++i)
    {
        const auto byte = bytes[i];

        if (byte >= 0xf8)
        {
            // Realtime bytes may come between any two bytes and leave the message around them intact.
            emit (&byte, 1);
            continue;
        }

        if (byte == 0xf7)
        {
            if (state == State::sysEx)
            {
                pending.push_back (byte);
                emit (pending.data(), pending.size());
            }

            reset();
            continue;
        }

        if (byte & 0x80)
        {
            // A new status ends whatever was unfinished; that part is dropped.
            startMessage (byte);
        }
        else
        {
            switch (state)
            {
                case State::idle:
                case State::skippingSysEx:
                    break;

                case State::sysEx:
                    if (pending.size() + 1 >= maxSysExSize) // leave room for the F7
                    {
                        pending.clear();
                        pending.shrink_to_fit();
                        state = State::skippingSysEx;
                    }
                    else
                    {
                        pending.push_back (byte);
                    }
                    break;

                case State::message:
                    pending.push_back (byte);
                    break;
            }
        }

        if (state == State::message && pending.size() == expectedSize)
        {
            emit (pending.data(), pending.size());
            reset(); // no running status: the next message brings its own status byte
        }
    }
}

std::vector<juce::MidiMessage> MidiStreamParser::parse (const void* data, size_t numBytes, double timeStamp)
{
    std::vector<juce::MidiMessage> messages;
    feed (data, numBytes, timeStamp, [&] (const juce::MidiMessage& m) { messages.push_back (m); });
    return messages;
}
