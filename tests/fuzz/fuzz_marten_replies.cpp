// Feeds the Marten's two reply handlers (its application and its bootloader) arbitrary messages in
// every device status: nothing may crash, the knob table must hold MIDI bytes only, and no grid may
// hold more notes than the controller can.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenClasses.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerRepliesFixture<Solvane::MartenDevice, Solvane::MartenDeviceImpV010400,
                                            Solvane::MartenBootloaderDevice, Solvane::MartenBootloaderDeviceImpV010400>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& marten, const uint8_t* bytes, size_t length)
    {
        static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };
        fuzzSequencerReplies (marten, bytes, length, header,
                              [] (Solvane::MartenDeviceImpV010400& imp) { requireMidiBytes (imp.getSettingsPage().knobTable); });
    });
}
