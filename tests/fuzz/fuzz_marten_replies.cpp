// Feeds the Marten's two reply handlers (its application and its bootloader) arbitrary messages in
// every device status: nothing may crash, the knob table must hold MIDI bytes only, and no grid may
// hold more notes than the controller can.
#include "SequencerFuzz.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenBootloaderDeviceImpV010400.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SequencerRepliesFixture<Solvane::MartenDevice, Solvane::MartenDeviceImpV010400,
                                   Solvane::MartenBootloaderDevice, Solvane::MartenBootloaderDeviceImpV010400> marten;
    static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };

    return fuzzSequencerReplies (marten, data, size, header,
                                 [] (Solvane::MartenDeviceImpV010400& imp) { requireMidiBytes (imp.getSettingsPage().knobTable); });
}
