#pragma once

#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "gannet/GannetDevice.h"
#include "gannet/GannetDeviceImpV010000.h"
#include "gannet/GannetDeviceMidiHandlerV010000.h"
#include "petrel/PetrelDevice.h"
#include "petrel/PetrelDeviceImpV010000.h"
#include "petrel/PetrelDeviceMidiHandlerV010000.h"
#include "petrel/PetrelParameterTableV010000.h"

#include <map>

#include <gtest/gtest.h>

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedCompactTick
{
    explicit ScopedCompactTick (int ms) { Solvane::CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedCompactTick() { Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs); }
};

/** A message body on a header: the header's five bytes, then command and payload. */
inline juce::MidiMessage onHeader (const std::vector<int>& header, std::initializer_list<int> commandAndPayload)
{
    std::vector<juce::uint8> body;
    for (auto b : header)
        body.push_back ((juce::uint8) b);
    for (auto b : commandAndPayload)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

/** The wire bytes of a message on a header: F0, header, command and payload, F7. */
inline std::vector<int> wireOn (const std::vector<int>& header, std::initializer_list<int> commandAndPayload)
{
    return bytesOf (onHeader (header, commandAndPayload));
}

const std::vector<int> petrelHeader { 0x00, 0x6A, 0x3C, 0x7F, 0x47 };
const std::vector<int> gannetHeader { 0x00, 0x6A, 0x3C, 0x01, 0x4F };

/** A compact model's device on a recording environment, with its settings page made. */
template <typename DeviceType, typename ImpType>
class CompactDeviceFixture : public ::testing::Test
{
protected:
    ImpType& imp() { return dynamic_cast<ImpType&> (*device.getImplementation()); }
    auto& page() { return imp().getSettingsPage(); }
    auto& panel() { return page().getPanel(); }

    /** Hands the message to the device as the hub does, and lets queued notifications run. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
        settle();
    }

    /** Runs the asynchronous widget notifications that are pending, however long the machine takes: the queue
        hands messages on in the order they were posted. */
    static void settle() { ASSERT_TRUE (handlePostedMessages()) << "the posted messages never ran"; }

    /** The MIDI value of every parameter the page shows, by command. */
    std::map<int, int> pageMidiValues()
    {
        std::map<int, int> values;
        for (const auto* p : page().getParameters().all())
            values[p->command] = page().getMidiValue (p->command);
        return values;
    }

    /** The command bytes of what was sent, in order. */
    std::vector<int> sentCommands() const
    {
        std::vector<int> commands;
        for (auto& s : environment.sent)
            commands.push_back (s.message.getSysExData()[5]);
        return commands;
    }

    CapturingLogger quietLog; // the reply handler logs every message
    FakeAppEnvironment environment;
    DeviceType device { new ImpType (&environment) };
};

class PetrelFixture : public CompactDeviceFixture<Solvane::PetrelDevice, Solvane::PetrelDeviceImpV010000>
{
protected:
    using E = Solvane::PetrelDevSetV010000Types::PetrelDevSetV010000ElemType;

    static juce::MidiMessage petrel (std::initializer_list<int> commandAndPayload) { return onHeader (petrelHeader, commandAndPayload); }
};

class GannetFixture : public CompactDeviceFixture<Solvane::GannetDevice, Solvane::GannetDeviceImpV010000>
{
protected:
    using E = Solvane::GannetDevSetV010000Types::GannetDevSetV010000ElemType;

    static juce::MidiMessage gannet (std::initializer_list<int> commandAndPayload) { return onHeader (gannetHeader, commandAndPayload); }
};
