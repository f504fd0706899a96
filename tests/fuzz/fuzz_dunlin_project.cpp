// Reads arbitrary bytes as a project file, as the File menu does, and applies what it gets to the
// Dunlin: nothing may crash, and the values read back must be what the page can hold.
// It drives the input through the pages, made once and reset before every input.
#include "FuzzSupport.h"
#include "project/ProjectFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzDunlin> (data, size, [] (FuzzDunlin& dunlin, const uint8_t* bytes, size_t length)
    {
        juce::ValueTree tree;
        const juce::MemoryBlock file (bytes, length);
        if (ProjectFile::parse (file, "fuzz.dunlin", dunlin.device.getName(), tree).failed())
            return;

        dunlin.device.setStatus (Solvane::DEVICE_READY);
        dunlin.device.setDeviceValues (&tree);
        dunlin.settle();

        juce::ValueTree back ("root");
        dunlin.device.getDeviceValues (back, false);

        for (int i = 0; i < back.getNumProperties(); ++i)
        {
            const auto& value = back.getProperty (back.getPropertyName (i));
            if (value.isDouble() && ! (std::isfinite ((double) value) && (double) value >= 0.0 && (double) value <= 127.0))
                std::abort();
        }
    });
}
