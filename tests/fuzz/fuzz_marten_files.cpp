// Reads arbitrary bytes as a Marten project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::MartenDevice, Solvane::MartenDeviceImpV010400>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& marten, const uint8_t* bytes, size_t length)
    {
        fuzzSequencerFiles (marten, bytes, length, "fuzz.marten",
                            [] (Solvane::MartenDeviceImpV010400& imp) { requireMidiBytes (imp.getSettingsPage().knobTable); });
    });
}
