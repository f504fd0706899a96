#pragma once

#include "AppEnvironment.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"

#include <juce_events/juce_events.h>

/** What the fuzz targets share: JUCE set up once, a hub that only counts, and a Dunlin with its page. */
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

/** Silences the reply handler's log lines, which would drown the fuzzer's output. */
class NullLogger : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

struct FuzzDunlin
{
    FuzzDunlin()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
    }

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*device.getImplementation());
    }

    /** Now and then delivers the widget notifications that are pending. Each widget posts at most
        one while its last is undelivered, so they cannot pile up in between. */
    void settle()
    {
        if (++inputs % 64 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    int inputs = 0;

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    Solvane::DunlinDevice device { new Solvane::DunlinDeviceImpV010000 (&environment) };
};
