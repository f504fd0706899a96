#pragma once

#include "../../solvane_core/FakeAppEnvironment.h"
#include "HeronTestBytes.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/WorkerThread.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"

#include <gtest/gtest.h>

/** A Heron device on a recording environment; tests step the jobs themselves. */
class HeronFixture : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }

    Solvane::HeronDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::HeronDeviceImpV010000&> (*device.getImplementation());
    }

    Solvane::Heron::ParameterState& state() { return imp().getState(); }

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
            result.push_back (heronRawBytes (s.message));
        environment.sent.clear();
        return result;
    }

    FakeAppEnvironment environment;
    Solvane::HeronDevice device { new Solvane::HeronDeviceImpV010000 (&environment) };
};
