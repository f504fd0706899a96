// Reads arbitrary bytes as a Lark project file or as a sequence file, as the File menu and the Import
// button do, and applies what it gets: nothing may crash, and what the pages hold afterwards must be
// what the controller can hold.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010100>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& lark, const uint8_t* bytes, size_t length)
    {
        fuzzSequencerFiles (lark, bytes, length, "fuzz.Lark", [] (Solvane::LarkDeviceImpV010100&) {});
    });
}
