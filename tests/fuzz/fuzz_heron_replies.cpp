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

        fuzz::feedCutAtF7 (heron.device, withHeader ? header : std::vector<juce::uint8> {}, bytes, 1, length);
    });
}
