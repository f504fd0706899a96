// Reads arbitrary bytes as a Heron project file and applies it: nothing may crash, and a file that
// is taken leaves every parameter within its range.
#include "HeronFuzzSupport.h"
#include "project/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzHeron heron;

    juce::ValueTree tree;
    const juce::MemoryBlock bytes (data, size);
    if (ProjectFile::parse (bytes, "fuzz.heron", heron.device.getName(), tree).failed())
        return 0;

    heron.imp().getState().resetToDefaults (true);

    if (! heron.device.setDeviceValues (&tree))
        return 0;

    for (int p = 0; p < Solvane::Heron::numParameters; ++p)
    {
        const auto& spec = Solvane::Heron::ParamTable[p];
        const auto value = heron.imp().getState().getValue ((Solvane::Heron::Parameter) p);

        if (value < spec.minValue || value > spec.maxValue)
            std::abort();
    }

    return 0;
}
