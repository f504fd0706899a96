// Feeds the Siskin's reply handler arbitrary messages in every device status but ready (where a
// re-read request would open a progress window): nothing may crash or read past a message. The
// replies reach both pages, through the state they follow: this is the Siskin's target that drives
// them, made once and reset before every input.
#include "SiskinFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzSiskinWithPages> (data, size, [] (FuzzSiskinWithPages& siskin, const uint8_t* bytes, size_t length)
    {
        if (length < 2)
            return;

        // Byte 0: the device status; byte 1: whether the Siskin header goes first; the rest: the bodies,
        // cut into several messages at every 0xF7.
        auto status = (Solvane::DeviceStatus) (bytes[0] % 18);
        if (status == Solvane::DEVICE_READY)
            status = Solvane::DEVICE_INIT;

        siskin.device.setStatus (status);
        const bool withHeader = (bytes[1] & 1) != 0;
        const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };

        fuzz::feedCutAtF7 (siskin.device, withHeader ? header : std::vector<juce::uint8> {}, bytes, 2, length);
        siskin.settle();
    });
}
