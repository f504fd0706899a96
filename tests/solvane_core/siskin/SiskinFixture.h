#pragma once

#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/WorkerThread.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"
#include "siskin/SiskinDeviceSettingsV010000.h"
#include "siskin/SiskinKnobSettingsV010000.h"

#include <gtest/gtest.h>

/** Sets every worker job's tick for as long as it lives. */
struct ScopedTickOverride
{
    explicit ScopedTickOverride (int ms) { Solvane::WorkerThread::setTickOverrideMs (ms); }
    ~ScopedTickOverride() { Solvane::WorkerThread::setTickOverrideMs (0); }
};

/** F0, the Siskin header, the bytes given, F7. */
inline std::vector<int> siskinBytes (std::initializer_list<int> afterHeader)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    bytes.insert (bytes.end(), afterHeader);
    bytes.push_back (0xF7);
    return bytes;
}

/** A Siskin message: header, command and payload. */
inline juce::MidiMessage siskinMessage (std::initializer_list<int> commandAndPayload)
{
    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/**
    A Siskin device on a recording environment. Worker threads are started but
    idle (a minute per tick), so a test steps their jobs itself.
*/
class SiskinFixture : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }

    Solvane::SiskinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::SiskinDeviceImpV010000&> (*device.getImplementation());
    }

    Solvane::Siskin::ParameterState& state() { return imp().getState(); }

    Solvane::SiskinSettingsPanel& panel (int index)
    {
        return *dynamic_cast<Solvane::SiskinSettingsPage&> (*imp().getPage (index)).getPanel();
    }

    Solvane::SiskinDeviceSettingsV010000& devicePage() { return dynamic_cast<Solvane::SiskinDeviceSettingsV010000&> (panel (0)); }
    Solvane::SiskinKnobSettingsV010000& knobPage() { return dynamic_cast<Solvane::SiskinKnobSettingsV010000&> (panel (1)); }

    template <typename Widget>
    Widget& control (int page, Solvane::Siskin::Parameter p)
    {
        auto* c = dynamic_cast<Widget*> (panel (page).findControl (p));
        jassert (c != nullptr);
        return *c;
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

    ScopedTickOverride idleThreads { 60000 };
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    Solvane::SiskinDevice device { new Solvane::SiskinDeviceImpV010000 (&environment) };
};
