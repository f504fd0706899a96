// Reads arbitrary bytes as a Heron project file and applies it: nothing may crash, and a file that
// is taken leaves every parameter at a value one data byte carries (every Heron value travels so). A
// file reaches the parameter state only, so the Heron is made without its pages.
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
        if (heron.imp().getState().getValue ((Solvane::Heron::Parameter) p) > 0x7f)
            std::abort();

    return 0;
}
