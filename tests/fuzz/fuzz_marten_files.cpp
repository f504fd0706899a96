// Reads arbitrary bytes as a Marten project file or as a sequence file, as the File menu and the
// Import button do, and applies what it gets: nothing may crash, and what the pages hold afterwards
// must be what the controller can hold.
#include "FuzzSupport.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "project/ProjectFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
struct FuzzMartenFiles
{
    FuzzMartenFiles()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
        device.getPage (1);
    }

    Solvane::MartenDeviceImpV010400& imp() { return dynamic_cast<Solvane::MartenDeviceImpV010400&> (*device.getImplementation()); }

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    Solvane::MartenDevice device { new Solvane::MartenDeviceImpV010400 (&environment) };
    int inputs = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzMartenFiles marten;

    if (size < 1)
        return 0;

    marten.device.setStatus (Solvane::DEVICE_READY);
    auto& sequencer = marten.imp().getSequencerPage();

    // Byte 0 chooses: even a project file, odd a sequence file for the tab it names.
    if ((data[0] & 1) == 0)
    {
        juce::ValueTree tree;
        const juce::MemoryBlock bytes (data + 1, size - 1);
        if (ProjectFile::parse (bytes, "fuzz.marten", marten.device.getName(), tree).failed())
            return 0;

        marten.device.setDeviceValues (&tree);
    }
    else
    {
        juce::String error;
        const auto tree = Solvane::SequencerPage::parseSequenceFile (data + 1, size - 1, error);
        if (! tree.isValid())
            return 0;

        sequencer.readSequence ((data[0] >> 1) % 8, tree);
    }

    if (++marten.inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    for (auto b : marten.imp().getSettingsPage().knobTable)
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
