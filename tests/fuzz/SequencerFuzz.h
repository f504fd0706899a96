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
        device.getPage (0);
        device.getPage (1);
    }

    ~SequencerFilesFixture() { fuzz::deliverPending(); }

    ImpType& imp() { return dynamic_cast<ImpType&> (*device.getImplementation()); }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    DeviceType device { new ImpType (&environment) };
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

    fuzz::deliverPending();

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

/** Aborts unless every grid holds what the controller can: at most 512 notes, each at most 8 steps long. */
inline void requireGridsTheControllerCanHold (Solvane::SequencerPage& sequencer)
{
    for (int s = 0; s < 8; ++s)
    {
        auto& grid = sequencer.getGrid (s);
        if (grid.getNumNotes() > 512)
            std::abort();

        for (int i = 0; i < grid.getNumNotes(); ++i)
            if (grid.getNoteLenAt (grid.getNoteAt (i)->start) > 8)
                std::abort();
    }
}

template <typename DeviceType, typename ImpType, typename BootloaderType, typename BootloaderImpType>
struct SequencerRepliesFixture : SequencerFilesFixture<DeviceType, ImpType>
{
    SequencerRepliesFixture() { this->device.setDefaultValues(); }

    ~SequencerRepliesFixture() { fuzz::deliverPending(); }

    BootloaderType bootloader { new BootloaderImpType (&this->environment) };
};

/** Feeds a model's two reply handlers (its application's and its bootloader's) arbitrary messages in
    every device status. Byte 0: the status (a sync or update would start threads; those statuses stay
    out); byte 1: which handler, and whether the model's header goes first; the rest: bodies, cut at
    every 0xF7. */
template <typename Fixture, typename CheckTables>
int fuzzSequencerReplies (Fixture& fixture, const uint8_t* data, size_t size, const std::vector<juce::uint8>& header,
                          CheckTables checkTables)
{
    if (size < 2)
        return 0;

    auto status = (Solvane::DeviceStatus) (data[0] % 18);
    if (status == Solvane::DEVICE_SYNCING)
        status = Solvane::DEVICE_READY;

    Solvane::Device& target = (data[1] & 2) != 0 ? (Solvane::Device&) fixture.bootloader : (Solvane::Device&) fixture.device;
    target.setStatus (status);
    const bool withHeader = (data[1] & 1) != 0;

    size_t start = 2;
    for (size_t i = 2; i <= size; ++i)
    {
        if (i < size && data[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body;
        if (withHeader)
            body = header;
        for (size_t j = start; j < i; ++j)
            body.push_back ((juce::uint8) (data[j] & 0x7F)); // SysEx carries seven bits
        body.push_back (0);
        auto message = juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1);

        // Restore replies would start a sync thread: the parser's own cases are what is fuzzed here.
        // The header may come from the input itself as well as from byte 1's choice, and the parser
        // does not look at every header byte, so any message with such a command stays out.
        if (! (body.size() > 8 && (body[7] == 0x76 || body[7] == 0x7D)))
            target.addIncomingMidiMessage (message);
        start = i + 1;
    }

    target.flushIncomingMidi();

    fuzz::deliverPending();

    checkTables (fixture.imp());
    requireGridsTheControllerCanHold (fixture.imp().getSequencerPage());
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
