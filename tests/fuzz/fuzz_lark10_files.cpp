// Reads arbitrary bytes as a project file or a sequence file of the Lark's first protocol and applies
// what it gets: nothing may crash, and what the pages hold afterwards must be what the controller can hold.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::LarkDevice, Solvane::LarkDeviceImpV010000>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& lark, const uint8_t* bytes, size_t length)
    {
        fuzzSequencerFiles (lark, bytes, length, "fuzz.Lark", [] (Solvane::LarkDeviceImpV010000& imp)
        {
            for (int s = 0; s < 8; ++s)
                if (imp.getSequencerPage().getGrid (s).getNumNotes() > 64)
                    std::abort();
        });
    });
}
