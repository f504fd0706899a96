#pragma once

#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"
#include "dunlin/DunlinDeviceMidiHandlerV010000.h"
#include "dunlin/DunlinParameterTableV010000.h"

#include <map>

#include <gtest/gtest.h>

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedWorkerTick
{
    explicit ScopedWorkerTick (int ms) { Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (ms); }
    ~ScopedWorkerTick() { Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs); }
};

/** A Dunlin device on a recording environment, with its settings page made. */
class DunlinFixture : public ::testing::Test
{
protected:
    using Panel = Solvane::DunlinDevSetV010000Types::DunlinDevSetV010000Panel;
    using E = Solvane::DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*device.getImplementation());
    }

    Solvane::DunlinDeviceSettingsV010000& page() { return imp().getSettingsPage(); }
    Panel& panel() { return page().getPanel(); }

    /** Hands the message to the device as the hub does, and lets queued notifications run. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
        settle();
    }

    /** Runs the asynchronous widget notifications that are pending: every message posted before now. */
    static void settle() { EXPECT_TRUE (handlePostedMessages()) << "the queued notifications ran"; }

    /** A Dunlin message: header, command and payload. */
    static juce::MidiMessage dunlin (std::initializer_list<int> commandAndPayload)
    {
        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x48 };
        for (auto b : commandAndPayload)
            body.push_back ((juce::uint8) b);
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }

    /** The MIDI value of every parameter the page shows. */
    std::map<int, int> pageMidiValues()
    {
        std::map<int, int> values;
        for (auto& p : Solvane::DunlinParameterTableV010000::parameters())
            values[p.command] = page().getGuiElemMidiValue ((Solvane::DunlinDeviceSettingsV010000::MidiCmd) p.command);
        return values;
    }

    CapturingLogger quietLog; // the reply handler logs every message
    FakeAppEnvironment environment;
    Solvane::DunlinDevice device { new Solvane::DunlinDeviceImpV010000 (&environment) };
};
