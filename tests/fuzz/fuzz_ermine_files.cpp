// Reads arbitrary bytes as an Ermine project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::ErmineDevice, Solvane::ErmineDeviceImpV010800>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& ermine, const uint8_t* bytes, size_t length)
    {
        fuzzSequencerFiles (ermine, bytes, length, "fuzz.ermine",
                            [] (Solvane::ErmineDeviceImpV010800& imp)
                            {
                                requireMidiBytes (imp.getSettingsPage().knobValues);
                                requireMidiBytes (imp.getSettingsPage().channelPresets);
                            });
    });
}
