#pragma once

#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/WorkerThread.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"

#include <gtest/gtest.h>

/** Sets every worker job's tick for as long as it lives. */
struct PloverTickOverride
{
    explicit PloverTickOverride (int ms) { Solvane::WorkerThread::setTickOverrideMs (ms); }
    ~PloverTickOverride() { Solvane::WorkerThread::setTickOverrideMs (0); }
};

/** F0, the Plover header, the bytes given, F7. */
inline std::vector<int> ploverBytes (std::initializer_list<int> afterHeader)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    bytes.insert (bytes.end(), afterHeader);
    bytes.push_back (0xF7);
    return bytes;
}

/** A Plover message: header, command and payload. */
inline juce::MidiMessage ploverMessage (std::initializer_list<int> commandAndPayload)
{
    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/**
    A Plover device on a recording environment. Worker threads are started but idle
    (a minute per tick), so a test steps their jobs itself.
*/
class PloverFixture : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }
    void TearDown() override { ScriptedPrompts::current().reset(); }

    Solvane::PloverDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*device.getImplementation());
    }

    Solvane::PloverState& state() { return imp().getState(); }

    /** Every value counts as read from the controller, as after a whole sync: edits then send. */
    void markEveryValueRead()
    {
        for (const auto& p : Solvane::Plover::parameters())
            device.getValuesOrigin().markRead (p.key);
    }

    /** Hands the message to the device as the hub does. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
    }

    /** What was sent since the last call, as bytes. */
    std::vector<std::vector<int>> takeSent()
    {
        std::vector<std::vector<int>> result;
        for (auto& s : environment.sent)
            result.push_back (bytesOf (s.message));
        environment.sent.clear();
        return result;
    }

    juce::StringArray takeDescriptions()
    {
        juce::StringArray result;
        for (auto& s : environment.sent)
            result.add (s.description);
        environment.sent.clear();
        return result;
    }

    PloverTickOverride idleThreads { 60000 };
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    Solvane::PloverDevice device { new Solvane::PloverDeviceImpV010000 (&environment) };
};
