// Reads arbitrary bytes as a Siskin project file and applies it: nothing may crash, and a file that
// is taken leaves every parameter at a value its message carries: one data byte, or 16 bits for the
// two values of the three-byte form (ArpTempo, Luminance).
#include "SiskinFuzzSupport.h"
#include "project/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSiskin siskin;

    juce::ValueTree tree;
    const juce::MemoryBlock bytes (data, size);
    if (ProjectFile::parse (bytes, "fuzz.siskin", siskin.device.getName(), tree).failed())
        return 0;

    siskin.imp().getState().resetToDefaults (false);

    if (! siskin.device.setDeviceValues (&tree))
        return 0;

    using namespace Solvane::Siskin;

    for (int p = 0; p < numParameters; ++p)
        if (p != ArpTempo && p != Luminance && siskin.imp().getState().getValue ((Parameter) p) > 0x7f)
            std::abort();

    return 0;
}
