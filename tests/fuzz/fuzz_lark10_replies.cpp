// Feeds the reply handler of the Lark's first protocol arbitrary messages in every device status: nothing
// may crash, and no grid may hold more than the controller can.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SequencerRepliesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010000, Solvane::LarkDevice, Solvane::LarkDeviceImpV010000> lark;
    static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x7F, 0x42 };

    return fuzzSequencerReplies (lark, data, size, header, [] (Solvane::LarkDeviceImpV010000&) {});
}
