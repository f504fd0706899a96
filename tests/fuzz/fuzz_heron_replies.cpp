// Feeds the Heron's reply handler arbitrary messages: nothing may crash or read past a message. The
// replies reach both pages (through the state they follow, and the factory reset's answer).
#include "HeronFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzHeronWithPages> (data, size, [] (FuzzHeronWithPages& heron, const uint8_t* bytes, size_t length)
    {
        if (length < 1)
            return;

        // Byte 0: whether the Heron header goes first; the rest: the bodies, cut at every 0xF7.
        const bool withHeader = (bytes[0] & 1) != 0;
        const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };

        size_t start = 1;
        for (size_t i = 1; i <= length; ++i)
        {
            if (i < length && bytes[i] != 0xF7)
                continue;

            std::vector<juce::uint8> body;
            if (withHeader)
                body = header;
            body.insert (body.end(), bytes + start, bytes + i);
            body.push_back (0); // a pointer for an empty body; not part of the message
            heron.device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
            start = i + 1;
        }

        heron.device.flushIncomingMidi();
    });
}
