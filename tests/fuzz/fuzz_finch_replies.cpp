// Feeds the Finch's reply handler arbitrary messages in every device status, settings and favourites
// replies alike: nothing may crash, and every value both pages then hold must be one they can send.
// It drives the input through the pages, made once and reset before every input.
#include "FuzzFinch.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzFinch> (data, size, [] (FuzzFinch& finch, const uint8_t* bytes, size_t length)
    {
        if (length < 2)
            return;

        // Byte 0: the device status; byte 1: whether the Finch's header goes first; the rest: the bodies,
        // cut into several messages at every 0xF7.
        finch.device.setStatus ((Solvane::DeviceStatus) (bytes[0] % 18));
        const bool withHeader = (bytes[1] & 1) != 0;
        const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x7F, 0x46 };

        size_t start = 2;
        for (size_t i = 2; i <= length; ++i)
        {
            if (i < length && bytes[i] != 0xF7)
                continue;

            std::vector<juce::uint8> body;
            if (withHeader)
                body = header;
            body.insert (body.end(), bytes + start, bytes + i);
            body.push_back (0); // a pointer for an empty body; not part of the message
            finch.device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
            start = i + 1;
        }

        finch.device.flushIncomingMidi();

        finch.settle();
        finch.checkValues();
    });
}
