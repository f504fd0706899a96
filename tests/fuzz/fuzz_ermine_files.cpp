// Reads arbitrary bytes as a Ermine project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold.
#include "FuzzSupport.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "project/ProjectFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
struct FuzzErmineFiles
{
    FuzzErmineFiles()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
        device.getPage (1);
    }

    Solvane::ErmineDeviceImpV010800& imp() { return dynamic_cast<Solvane::ErmineDeviceImpV010800&> (*device.getImplementation()); }

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    Solvane::ErmineDevice device { new Solvane::ErmineDeviceImpV010800 (&environment) };
    int inputs = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzErmineFiles ermine;

    if (size < 1)
        return 0;

    ermine.device.setStatus (Solvane::DEVICE_READY);
    auto& sequencer = ermine.imp().getSequencerPage();

    // Byte 0 chooses: even a project file, odd a sequence file for the tab it names.
    if ((data[0] & 1) == 0)
    {
        juce::ValueTree tree;
        const juce::MemoryBlock bytes (data + 1, size - 1);
        if (ProjectFile::parse (bytes, "fuzz.ermine", ermine.device.getName(), tree).failed())
            return 0;

        ermine.device.setDeviceValues (&tree);
    }
    else
    {
        juce::String error;
        const auto tree = Solvane::SequencerPage::parseSequenceFile (data + 1, size - 1, error);
        if (! tree.isValid())
            return 0;

        sequencer.readSequence ((data[0] >> 1) % 8, tree);
    }

    if (++ermine.inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    for (auto b : ermine.imp().getSettingsPage().knobValues)
        if (b > 127)
            std::abort();

    for (auto b : ermine.imp().getSettingsPage().channelPresets)
        if (b > 127)
            std::abort();

    for (int s = 0; s < 8; ++s)
    {
        auto& grid = sequencer.getGrid (s);
        if (grid.getNumNotes() > 512)
            std::abort();

        for (int i = 0; i < grid.getNumNotes(); ++i)
        {
            auto* note = grid.getNoteAt (i);
            if (note->row < 0 || note->row > 127 || note->start < 0.0f || note->start >= 64.0f || grid.getNoteLenAt (note->start) > 8
                || ! std::isfinite (note->velocity) || note->velocity < 0.0f || note->velocity > 1.0f)
                std::abort();
        }

        const double length = sequencer.getCurrentValue (0x6B, s);
        if (! (length >= 0.0 && length <= 64.0))
            std::abort();
    }

    return 0;
}
