// What the sequencer models' fuzz targets share: a device with its pages (made once, reset before
// every input: the handlers under test reach both pages, whose widgets cost far more to make than an
// input costs to handle), the reading of arbitrary bytes as a project file or a sequence file, as the
// File menu and Import do, and the feeding of replies, each followed by the checks that what the
// pages hold is what the controller can hold.
#pragma once

#include "FuzzSupport.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "marten/MartenDeviceImpV010400.h"
#include "project/ProjectFile.h"
#include "wren/WrenDeviceImpV010000.h"
#include "sequencer/SequencerPage.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

/** What a model's settings page keeps beside its widgets (knob tables, sound presets), which the
    model's defaults leave as they are: taken from a new fixture, put back by each reset. */
template <typename ImpType>
struct TablesBesideWidgets
{
    void take (ImpType&) {}
    void putBack (ImpType&) {}
};

template <>
struct TablesBesideWidgets<Solvane::ErmineDeviceImpV010800>
{
    void take (Solvane::ErmineDeviceImpV010800& imp)
    {
        knobs = imp.getSettingsPage().knobValues;
        presets = imp.getSettingsPage().channelPresets;
    }

    void putBack (Solvane::ErmineDeviceImpV010800& imp)
    {
        imp.getSettingsPage().knobValues = knobs;
        imp.getSettingsPage().channelPresets = presets;
    }

    decltype (Solvane::ErmineDeviceSettingsV010800::knobValues) knobs {};
    decltype (Solvane::ErmineDeviceSettingsV010800::channelPresets) presets {};
};

template <>
struct TablesBesideWidgets<Solvane::MartenDeviceImpV010400>
{
    void take (Solvane::MartenDeviceImpV010400& imp) { knobs = imp.getSettingsPage().knobTable; }
    void putBack (Solvane::MartenDeviceImpV010400& imp) { imp.getSettingsPage().knobTable = knobs; }

    decltype (Solvane::MartenDeviceSettingsV010400::knobTable) knobs {};
};

template <>
struct TablesBesideWidgets<Solvane::WrenDeviceImpV010000>
{
    void take (Solvane::WrenDeviceImpV010000& imp)
    {
        for (int slot = 0; slot < Solvane::WrenDeviceSettingsV010000::numKnobSlots; ++slot)
            for (int field = 0; field < 4; ++field)
                slots[(size_t) slot][(size_t) field] = imp.getSettingsPage().getKnobSlot (slot, field);
    }

    void putBack (Solvane::WrenDeviceImpV010000& imp)
    {
        for (int slot = 0; slot < Solvane::WrenDeviceSettingsV010000::numKnobSlots; ++slot)
            for (int field = 0; field < 4; ++field)
                imp.getSettingsPage().setKnobSlot (slot, field, slots[(size_t) slot][(size_t) field]);
    }

    std::array<std::array<int, 4>, Solvane::WrenDeviceSettingsV010000::numKnobSlots> slots {};
};

template <typename DeviceType, typename ImpType>
struct SequencerFilesFixture
{
    SequencerFilesFixture()
    {
        fuzz::useQuietPrompts();
        device.getPage (0);
        device.getPage (1);
        reset();
    }

    ~SequencerFilesFixture() { fuzz::deliverPending(); }

    ImpType& imp() { return dynamic_cast<ImpType&> (*device.getImplementation()); }

    /** As a device just connected: its flags, both pages at their defaults, no sequence known. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;

        if (! tablesTaken)
            tables.take (imp());
        else
            tables.putBack (imp());
        tablesTaken = true;

        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    DeviceType device { new ImpType (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
    TablesBesideWidgets<ImpType> tables;
    bool tablesTaken = false;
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
    SequencerRepliesFixture()
    {
        // Made before the first input, as the device's: a reply may reach them.
        for (int i = 0; i < bootloader.getNumberOfPages(); ++i)
            bootloader.getPage (i);

        reset();
    }

    ~SequencerRepliesFixture() { fuzz::deliverPending(); }

    void reset()
    {
        fuzz::resetDevice (bootloader);
        bootloader.setDefaultValues();
        fuzz::settleWidgets (bootloader, bootloaderWidgets);
        SequencerFilesFixture<DeviceType, ImpType>::reset();
    }

    juce::String describe() { return SequencerFilesFixture<DeviceType, ImpType>::describe() + fuzz::describe (bootloader); }

    BootloaderType bootloader { new BootloaderImpType (&this->environment) };
    std::vector<fuzz::WidgetValues> bootloaderWidgets;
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
        // does not look at every header byte, so any message with such a command stays out, where
        // a five-byte header (the Lark's) or a seven-byte one puts it.
        const auto restores = [&body] (size_t at) { return body.size() > at + 1 && (body[at] == 0x76 || body[at] == 0x7D); };
        if (! restores (5) && ! restores (7))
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
