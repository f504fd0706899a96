// Reads arbitrary bytes as a Finch project file, as the File menu does, and applies what it gets:
// nothing may crash, and the values read back must be what the page can hold.
#include "FuzzFinch.h"
#include "project/ProjectFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzFinch finch;

    juce::ValueTree tree;
    const juce::MemoryBlock bytes (data, size);
    if (ProjectFile::parse (bytes, "fuzz.finch", finch.device.getName(), tree).failed())
        return 0;

    finch.device.setStatus (Solvane::DEVICE_READY);
    finch.device.setDeviceValues (&tree);
    finch.settle();
    finch.checkValues();
    return 0;
}
