// Feeds the Ermine's two reply handlers (its application and its bootloader) arbitrary messages in
// every device status: nothing may crash, the knob and preset tables must hold MIDI bytes only, and no grid may
// hold more notes than the controller can.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineClasses.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerRepliesFixture<Solvane::ErmineDevice, Solvane::ErmineDeviceImpV010800,
                                            Solvane::ErmineBootloaderDevice, Solvane::ErmineBootloaderDeviceImpV010800>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& ermine, const uint8_t* bytes, size_t length)
    {
        static const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };
        fuzzSequencerReplies (ermine, bytes, length, header,
                              [] (Solvane::ErmineDeviceImpV010800& imp)
                              {
                                  requireMidiBytes (imp.getSettingsPage().knobValues);
                                  requireMidiBytes (imp.getSettingsPage().channelPresets);
                              });
    });
}
