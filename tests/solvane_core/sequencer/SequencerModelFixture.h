#pragma once

#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "compact/CompactWorkerThread.h"
#include "PianoGrid.h"
#include "PianoGridNote.h"

#include <gtest/gtest.h>

using Bytes = std::vector<int>;

/** A SysEx message on the given header: header, command, payload. */
inline juce::MidiMessage sequencerMessage (const Bytes& header, std::initializer_list<int> commandAndPayload)
{
    std::vector<juce::uint8> body;
    for (auto b : header)
        body.push_back ((juce::uint8) b);
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/** Adds a note of the grid's own kind at the row and step; null when the grid refuses it. */
inline ferrocast::widgets::PianoGridNote* insertWithMouse (ferrocast::widgets::PianoGrid& grid, int row, int step)
{
    auto* note = new ferrocast::widgets::PianoGridNote (&grid);
    note->initialize (row, (float) step, 0.9f, 1.0f);
    if (grid.addNote (note))
        return note;
    delete note;
    return nullptr;
}

/** A step-sequencer model's device on a recording environment, with both pages made and the
    defaults in place. Device is the model's device class, Imp the firmware implementation it is built with. */
template <typename Device, typename Imp>
class SequencerModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        imp().getPage (0);
        imp().getPage (1);
        device.setDefaultValues();
        device.setStatus (Solvane::DEVICE_READY);
        settle();
        environment.sent.clear();
    }

    Imp& imp() { return dynamic_cast<Imp&> (*device.getImplementation()); }
    auto& settings() { return imp().getSettingsPage(); }
    auto& sequencer() { return imp().getSequencerPage(); }
    auto& grid (int seq) { return sequencer().getGrid (seq); }

    /** Hands the message to the device as the hub does, and lets queued notifications run. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
        settle();
    }

    /** Runs the widgets' queued notifications: every message posted before now. */
    static void settle() { EXPECT_TRUE (handlePostedMessages()) << "the queued notifications ran"; }

    std::vector<Bytes> sentBytes() const
    {
        std::vector<Bytes> all;
        for (auto& s : environment.sent)
            all.push_back (bytesOf (s.message));
        return all;
    }

    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    Device device { new Imp (&environment) };
};

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedValueTick
{
    explicit ScopedValueTick (int ms) { Solvane::CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedValueTick() { Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs); }
};
