// Feeds the Lark's reply handler arbitrary messages in every device status: nothing may crash, and no
// grid may hold more than the controller can. Its bootloader answers on the same port, so the second
// handler is a second Lark.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SequencerRepliesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010100, Solvane::LarkDevice, Solvane::LarkDeviceImpV010100> lark;
    static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };

    return fuzzSequencerReplies (lark, data, size, header, [] (Solvane::LarkDeviceImpV010100&) {});
}
