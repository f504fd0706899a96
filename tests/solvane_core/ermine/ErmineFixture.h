#pragma once

#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "ermine/ErmineMessages.h"

#include <gtest/gtest.h>

using Bytes = std::vector<int>;

/** The Ermine's header as its protocol documents it. */
const Bytes ermineHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };

/** A message on the Ermine header: header, command, payload. */
inline juce::MidiMessage ermine (std::initializer_list<int> commandAndPayload, const Bytes& header = ermineHeader)
{
    std::vector<juce::uint8> body;
    for (auto b : header)
        body.push_back ((juce::uint8) b);
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/** F0, the header, command and payload, F7. */
inline Bytes ermineWire (std::initializer_list<int> commandAndPayload)
{
    return bytesOf (ermine (commandAndPayload));
}

/** The Ermine device on a recording environment, with both pages made and the defaults in place. */
class ErmineFixture : public ::testing::Test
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

    void TearDown() override
    {
        imp().stopSync();
        imp().stopFirmwareUpdate();
    }

    Solvane::ErmineDeviceImpV010800& imp() { return dynamic_cast<Solvane::ErmineDeviceImpV010800&> (*device.getImplementation()); }
    Solvane::ErmineDeviceSettingsV010800& settings() { return imp().getSettingsPage(); }
    Solvane::ErmineDeviceSeqV010800& sequencer() { return imp().getSequencerPage(); }
    ferrocast::widgets::PianoGrid& grid (int seq) { return sequencer().getGrid (seq); }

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
    Solvane::ErmineDevice device { new Solvane::ErmineDeviceImpV010800 (&environment) };
};

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedValueTickErmine
{
    explicit ScopedValueTickErmine (int ms) { Solvane::CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedValueTickErmine() { Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs); }
};
