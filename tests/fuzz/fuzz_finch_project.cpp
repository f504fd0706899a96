// Reads arbitrary bytes as a Finch project file, as the File menu does, and applies what it gets:
// nothing may crash, and the values read back must be what the page can hold.
// It drives the input through the pages, made once and reset before every input.
#include "FuzzFinch.h"
#include "project/ProjectFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzFinch> (data, size, [] (FuzzFinch& finch, const uint8_t* bytes, size_t length)
    {
        juce::ValueTree tree;
        const juce::MemoryBlock file (bytes, length);
        if (ProjectFile::parse (file, "fuzz.finch", finch.device.getName(), tree).failed())
            return;

        finch.device.setStatus (Solvane::DEVICE_READY);
        finch.device.setDeviceValues (&tree);
        finch.settle();
        finch.checkValues();
    });
}
