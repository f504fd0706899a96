#pragma once

#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "compact/CompactWorkerThread.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "marten/MartenMessages.h"

#include <gtest/gtest.h>

using Bytes = std::vector<int>;

/** The Marten's header as its protocol documents it. */
const Bytes martenHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };

/** A message body on the Marten header: header, command, payload. */
inline juce::MidiMessage marten (std::initializer_list<int> commandAndPayload, const Bytes& header = martenHeader)
{
    std::vector<juce::uint8> body;
    for (auto b : header)
        body.push_back ((juce::uint8) b);
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/** F0, the header, command and payload, F7. */
inline Bytes wire (std::initializer_list<int> commandAndPayload)
{
    return bytesOf (marten (commandAndPayload));
}

/** The Marten device on a recording environment, with both pages made and the defaults in place. */
class MartenFixture : public ::testing::Test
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

    Solvane::MartenDeviceImpV010400& imp() { return dynamic_cast<Solvane::MartenDeviceImpV010400&> (*device.getImplementation()); }
    Solvane::MartenDeviceSettingsV010400& settings() { return imp().getSettingsPage(); }
    Solvane::MartenDeviceSeqV010400& sequencer() { return imp().getSequencerPage(); }
    Solvane::MartenDevSetV010400Panel& panel() { return settings().getPanel(); }
    ferrocast::widgets::PianoGrid& grid (int seq) { return sequencer().getGrid (seq); }

    /** Hands the message to the device as the hub does, and lets queued notifications run. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
        settle();
    }

    static void settle() { pumpMessages (20); }

    std::vector<Bytes> sentBytes() const
    {
        std::vector<Bytes> all;
        for (auto& s : environment.sent)
            all.push_back (bytesOf (s.message));
        return all;
    }

    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    Solvane::MartenDevice device { new Solvane::MartenDeviceImpV010400 (&environment) };
};

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedValueTick
{
    explicit ScopedValueTick (int ms) { Solvane::CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedValueTick() { Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs); }
};
