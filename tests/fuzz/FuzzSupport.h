#pragma once

#include "AppEnvironment.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"

#include <cstdlib>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// One step of the message loop; with true it returns at once when nothing is pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Silences the reply handler's log lines, which would drown the fuzzer's output. */
class NullLogger : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** What the fuzz targets share: JUCE's runtime and a silent log, set up once for the process. Models
    are built afresh for every input, so an input that fails does so again when replayed alone. */
namespace fuzz
{
inline juce::ScopedJuceInitialiser_GUI*& runtime()
{
    static juce::ScopedJuceInitialiser_GUI* instance = nullptr;
    return instance;
}

inline void startRuntime()
{
    static NullLogger logger;
    if (runtime() == nullptr)
        runtime() = new juce::ScopedJuceInitialiser_GUI();
    juce::Logger::setCurrentLogger (&logger);
}

/** Delivers the notifications that are pending, so what one input posted does not reach the next.
    Bounded: a widget that posts again from its own callback would otherwise keep it busy. */
inline void deliverPending()
{
    for (int i = 0; i < 64 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Shuts JUCE down at exit, before the framework's own statics that the first input brought into
    being are destroyed (left to a static of its own, it would go after them). */
inline void shutDownRuntimeAtExit()
{
    static const bool registered = std::atexit ([]
                                                {
                                                    juce::Logger::setCurrentLogger (nullptr);
                                                    delete runtime();
                                                    runtime() = nullptr;
                                                })
                                   == 0;
    juce::ignoreUnused (registered);
}

/** A fixture's first member: the runtime on the way in; on the way out, after the model is gone, what
    its destruction posted. */
struct InputScope
{
    InputScope()
    {
        startRuntime();
        deliverPending();
    }

    ~InputScope()
    {
        deliverPending();
        shutDownRuntimeAtExit();
    }
};
} // namespace fuzz

/** A hub that only counts. */
class FuzzEnvironment : public Solvane::AppEnvironment
{
public:
    void setDeviceFirmwareVersion (int, int) override { ++reports; }
    juce::StringArray* getSupportedDeviceInfo (int) override { return nullptr; }
    void foundConnectedDevice (int, const juce::MidiDeviceInfo*, const juce::MidiDeviceInfo*) override {}
    void disconnectedDevice (int) override {}
    void checkConnectedDevices() override {}
    void triggerEndBackgroundUpdate() override {}
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String&) override { sentBytes += (size_t) message.getRawDataSize(); }
    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override {}

    size_t sentBytes = 0;
    int reports = 0;
};

/** A Dunlin with its page, for one input. */
struct FuzzDunlin
{
    FuzzDunlin() { device.getPage (0); }

    ~FuzzDunlin() { fuzz::deliverPending(); }

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*device.getImplementation());
    }

    /** Delivers the widget notifications the input caused. */
    void settle() { fuzz::deliverPending(); }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::DunlinDevice device { new Solvane::DunlinDeviceImpV010000 (&environment) };
};
