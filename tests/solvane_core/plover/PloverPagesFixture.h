#pragma once

#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/WorkerThread.h"
#include "plover/PloverControllerV010000.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"
#include "plover/PloverDeviceSettingsV010000.h"
#include "plover/PloverTrackloomV010000.h"

#include <gtest/gtest.h>

using Bytes = std::vector<int>;

/** A Plover message: F0, 00 6A 3C 7F 64, the command and its data, F7. */
inline juce::MidiMessage plover (std::initializer_list<int> commandAndData)
{
    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    for (auto b : commandAndData)
        body.push_back ((juce::uint8) b);
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

inline Bytes wire (std::initializer_list<int> commandAndData)
{
    return bytesOf (plover (commandAndData));
}

/** Sets the worker threads' tick for as long as it lives. */
struct ScopedTickOverride
{
    explicit ScopedTickOverride (int ms) { Solvane::WorkerThread::setTickOverrideMs (ms); }
    ~ScopedTickOverride() { Solvane::WorkerThread::setTickOverrideMs (0); }
};

/** Prompts that keep the window content they are asked to show, as a window would, until closed. */
class KeepingPrompts : public ScriptedPrompts
{
public:
    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle, const juce::String&,
                          const juce::String&, std::function<void (int)> onResult) override
    {
        titles.add (windowTitle);
        shownContent = std::move (content);
        result = std::move (onResult);
    }

    /** What the close button does: the window and its content go. */
    void close()
    {
        shownContent.reset();
        if (result != nullptr)
            result (0);
    }

    std::unique_ptr<juce::Component> shownContent;
    std::function<void (int)> result;
    juce::StringArray titles;
};

/** The Plover on a recording environment, its three pages made, defaults in place, ready. */
class PloverPagesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Solvane::UserPrompts::setInstance (&prompts);
        for (int i = 0; i < 3; ++i)
            imp().getPage (i); // as the hub lists them, before the device is ready
        device.setDefaultValues();
        device.setStatus (Solvane::DEVICE_READY);
        settle();
        environment.sent.clear();
    }

    void TearDown() override
    {
        prompts.close();
        Solvane::UserPrompts::setInstance (&ScriptedPrompts::current());
    }

    Solvane::PloverDeviceImpV010000& imp() { return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*device.getImplementation()); }
    Solvane::PloverTrackloomV010000& trackloom() { return dynamic_cast<Solvane::PloverTrackloomV010000&> (*imp().getPageIfMade (0)); }
    Solvane::PloverControllerV010000& controller() { return dynamic_cast<Solvane::PloverControllerV010000&> (*imp().getPageIfMade (1)); }
    Solvane::PloverDeviceSettingsV010000& settings() { return dynamic_cast<Solvane::PloverDeviceSettingsV010000&> (*imp().getPageIfMade (2)); }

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

    juce::StringArray sentDescriptions() const
    {
        juce::StringArray all;
        for (auto& s : environment.sent)
            all.add (s.description);
        return all;
    }

    static juce::StringArray itemsOf (const juce::ComboBox& combo)
    {
        juce::StringArray items;
        for (int i = 0; i < combo.getNumItems(); ++i)
            items.add (combo.getItemText (i));
        return items;
    }

    KeepingPrompts prompts;
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    Solvane::PloverDevice device { new Solvane::PloverDeviceImpV010000 (&environment) };
};
