// Feeds the Lark's reply handler arbitrary messages in every device status: nothing may crash, and no
// grid may hold more than the controller can. Its bootloader answers on the same port, so the second
// handler is a second Lark.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerRepliesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010100, Solvane::LarkDevice, Solvane::LarkDeviceImpV010100>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& lark, const uint8_t* bytes, size_t length)
    {
        static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };
        fuzzSequencerReplies (lark, bytes, length, header, [] (Solvane::LarkDeviceImpV010100&) {});
    });
}
