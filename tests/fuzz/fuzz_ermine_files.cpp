// Reads arbitrary bytes as an Ermine project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold.
#include "SequencerFuzz.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SequencerFilesFixture<Solvane::ErmineDevice, Solvane::ErmineDeviceImpV010800> ermine;

    return fuzzSequencerFiles (ermine, data, size, "fuzz.ermine",
                               [] (Solvane::ErmineDeviceImpV010800& imp)
                               {
                                   requireMidiBytes (imp.getSettingsPage().knobValues);
                                   requireMidiBytes (imp.getSettingsPage().channelPresets);
                               });
}
