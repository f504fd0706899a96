// Reads arbitrary bytes as a Plover project file and applies it: nothing may crash, nothing is sent,
// and a file that is taken leaves every value one its setting can take. A file reaches the state only,
// so the Plover is made without its pages.
#include "PloverFuzzSupport.h"
#include "project/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzPlover plover;

    juce::ValueTree tree;
    const juce::MemoryBlock bytes (data, size);
    if (ProjectFile::parse (bytes, "fuzz.plover", plover.device.getName(), tree).failed())
        return 0;

    plover.imp().getState().resetToDefaults();
    plover.device.setStatus (Solvane::DEVICE_READY);
    const auto sentBefore = plover.environment.sentBytes;
    plover.device.setDeviceValues (&tree);

    if (plover.environment.sentBytes != sentBefore || ! ploverValuesValid (plover.imp().getState()))
        std::abort();

    // What it saves reads back the same.
    juce::ValueTree saved ("root"), again ("root");
    plover.device.getDeviceValues (saved, false);
    plover.device.setDeviceValues (&saved);
    plover.device.getDeviceValues (again, false);
    if (! saved.isEquivalentTo (again))
        std::abort();

    return 0;
}
