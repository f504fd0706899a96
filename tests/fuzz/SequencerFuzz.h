// What the sequencer models' file fuzz targets share: a device with its pages, and the reading of
// arbitrary bytes as a project file or a sequence file, as the File menu and Import do, followed by
// the checks that what the pages hold is what the controller can hold.
#pragma once

#include "FuzzSupport.h"
#include "project/ProjectFile.h"
#include "sequencer/SequencerPage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

template <typename DeviceType, typename ImpType>
struct SequencerFilesFixture
{
    SequencerFilesFixture()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
        device.getPage (1);
    }

    ImpType& imp() { return dynamic_cast<ImpType&> (*device.getImplementation()); }

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    DeviceType device { new ImpType (&environment) };
    int inputs = 0;
};

/** Byte 0 chooses: even a project file, odd a sequence file for the tab it names. */
template <typename Fixture, typename CheckTables>
int fuzzSequencerFiles (Fixture& fixture, const uint8_t* data, size_t size, const char* projectName, CheckTables checkTables)
{
    if (size < 1)
        return 0;

    fixture.device.setStatus (Solvane::DEVICE_READY);
    auto& sequencer = fixture.imp().getSequencerPage();

    if ((data[0] & 1) == 0)
    {
        juce::ValueTree tree;
        const juce::MemoryBlock bytes (data + 1, size - 1);
        if (ProjectFile::parse (bytes, projectName, fixture.device.getName(), tree).failed())
            return 0;

        fixture.device.setDeviceValues (&tree);
    }
    else
    {
        juce::String error;
        const auto tree = Solvane::SequencerPage::parseSequenceFile (data + 1, size - 1, error);
        if (! tree.isValid())
            return 0;

        sequencer.readSequence ((data[0] >> 1) % 8, tree);
    }

    if (++fixture.inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    checkTables (fixture.imp());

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

/** Aborts on any byte a MIDI data byte cannot carry. */
template <typename Bytes>
void requireMidiBytes (const Bytes& bytes)
{
    for (auto b : bytes)
        if (b > 127)
            std::abort();
}
