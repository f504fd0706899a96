#pragma once

#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"
#include "wren/WrenDeviceMidiHandlerV010000.h"

#include <gtest/gtest.h>

/** Sets the compact worker threads' tick for as long as it lives. */
struct ScopedTick
{
    explicit ScopedTick (int ms) { Solvane::CompactWorkerThread::setTickIntervalMs (ms); }
    ~ScopedTick() { Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs); }
};

/** A Wren device on a recording environment; its settings page made and filled with the defaults. */
class WrenFixture : public ::testing::Test
{
protected:
    using E = Solvane::WrenDevSetV010000Types::WrenDevSetV010000ElemType;
    using Panel = Solvane::WrenDevSetV010000Types::WrenDevSetV010000Panel;

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        juce::Logger::setCurrentLogger (&log);
        device.getPage (0);
        device.setStatus (Solvane::DEVICE_READY);
        page().setGuiDefaultValues (0);
        settle();
        environment.sent.clear();
    }

    void TearDown() override { juce::Logger::setCurrentLogger (nullptr); }

    Solvane::WrenDeviceImpV010000& imp() { return dynamic_cast<Solvane::WrenDeviceImpV010000&> (*device.getImplementation()); }
    Solvane::WrenDeviceSettingsV010000& page() { return imp().getSettingsPage(); }
    Panel& panel() { return page().getPanel(); }

    /** Hands the message to the device as the hub does, and lets queued notifications run. */
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
        settle();
    }

    /** Runs what was posted before now (queued notifications, a click, a box raised), however long the machine
        takes: the queue hands messages on in the order they were posted. */
    static void settle() { ASSERT_TRUE (handlePostedMessages()) << "the posted messages never ran"; }

    /** A Wren body: header, command and payload. */
    static juce::MidiMessage wren (std::initializer_list<int> commandAndPayload)
    {
        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x40 };
        for (int b : commandAndPayload)
            body.push_back ((juce::uint8) b);
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }

    juce::String comboText (int element) { return panel().getCombo (element)->getText(); }

    void choose (int element, const juce::String& text)
    {
        auto* combo = panel().getCombo (element);
        for (int i = 0; i < combo->getNumItems(); ++i)
            if (combo->getItemText (i) == text)
                return combo->setSelectedItemIndex (i, juce::sendNotificationSync);

        FAIL() << "no item " << text;
    }

    std::vector<int> sentBytes (size_t index) { return bytesOf (environment.sent.at (index).message); }

    CapturingLogger log;
    FakeAppEnvironment environment;
    Solvane::WrenDevice device { new Solvane::WrenDeviceImpV010000 (&environment) };
};
