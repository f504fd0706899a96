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

        fuzz::feedCutAtF7 (finch.device, withHeader ? header : std::vector<juce::uint8> {}, bytes, 2, length);

        finch.settle();
        finch.checkValues();
    });
}
