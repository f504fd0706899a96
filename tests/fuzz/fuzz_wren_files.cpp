// Reads arbitrary bytes as a Wren project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold, knob slots included.
// It drives the input through the pages, made once and reset before every input.
#include "SequencerFuzz.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using Fixture = SequencerFilesFixture<Solvane::WrenDevice, Solvane::WrenDeviceImpV010000>;

    return fuzz::runReused<Fixture> (data, size, [] (Fixture& wren, const uint8_t* bytes, size_t length)
    {
        fuzzSequencerFiles (wren, bytes, length, "fuzz.hex",
                            [] (Solvane::WrenDeviceImpV010000& imp)
                            {
                                for (int slot = 0; slot < 8; ++slot)
                                    for (int field = 0; field < 4; ++field)
                                        if (const int v = imp.getSettingsPage().getKnobSlot (slot, field); v < 0 || v > 127)
                                            std::abort();
                            });
    });
}
