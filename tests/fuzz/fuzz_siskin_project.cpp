// Reads arbitrary bytes as a Siskin project file and applies it: nothing may crash, and a file that
// is taken leaves every parameter within its range.
#include "SiskinFuzzSupport.h"
#include "project/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSiskin siskin (false);

    juce::ValueTree tree;
    const juce::MemoryBlock bytes (data, size);
    if (ProjectFile::parse (bytes, "fuzz.siskin", siskin.device.getName(), tree).failed())
        return 0;

    siskin.imp().getState().resetToDefaults (false);

    if (! siskin.device.setDeviceValues (&tree))
        return 0;

    for (int p = 0; p < Solvane::Siskin::numParameters; ++p)
    {
        const auto& spec = Solvane::Siskin::ParamTable[p];
        const auto value = siskin.imp().getState().getValue ((Solvane::Siskin::Parameter) p);

        if (value < spec.minValue || value > spec.maxValue)
            std::abort();
    }

    return 0;
}
