#pragma once

#include "FakeMidiBackend.h"
#include "monitor/MidiMonitorWindow.h"
#include "ScriptedPrompts.h"
#include "hub/SolvaneComponent.h"
#include "look/SolvaneLookAndFeel.h"
#include "TestHelpers.h"
#include "TestModel.h"

#include <gtest/gtest.h>

/** Records the firmware downloads the panel asks for. */
class RecordingUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String& name, const juce::String& family,
                           const juce::String& version, bool) override
    {
        requests.add (name + "|" + family + "|" + version);
    }
    void downloadFirmwareFor (const juce::String& controller, DownloadCallback callback, const juce::String& name,
                              const juce::String& family, const juce::String& version, bool report,
                              EndingNote note) override
    {
        controllers.add (controller);
        UpdateService::downloadFirmwareFor (controller, std::move (callback), name, family, version, report,
                                            std::move (note));
    }
    void checkForNewApplicationVersion (bool) override {}

    juce::StringArray requests;
    juce::StringArray controllers; // as the download question names them
};

/**
    A hub over in-memory ports whose timer the test steps, with three test models:
    "Alpha" (logo, a 440 x 220 picture, three pages), "Beta" (no pictures, one page)
    and "Gamma" (undecodable pictures, two pages).
*/
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Lists the model's port and lets the hub find it. */
    void plugIn (const juce::String& name);
    void unplug (const juce::String& name);

    /** Plugs the model in alone, lets the hub select it and answers its firmware request. */
    void connectReady (const juce::String& name, int major = 1, int minor = 2, int patch = 3);

    /** Hands pending input to the hub and the devices, as the async updates would. */
    void flushInput();

    TestModel& model (const juce::String& name);
    SolvanePanel& panel() { return hub->getPanel(); }
    DeviceListComponent& deviceList() { return hub->getHeader().getDeviceList(); }

    FakeMidiBackend* ports = nullptr;
    RecordingUpdateService updates;
    MidiMonitorWindow monitor;
    std::unique_ptr<SolvaneComponent> hub;
    TempFolder usbRoot;
};

/** Paints a component and its children into an image of its size. */
juce::Image render (juce::Component& component);

/** True when two colours differ by at most the tolerance in every channel. */
bool near (juce::Colour a, juce::Colour b, int tolerance = 2);

namespace juce
{
// Readable values in test failures.
inline std::ostream& operator<< (std::ostream& out, Colour c) { return out << c.toDisplayString (true); }
inline std::ostream& operator<< (std::ostream& out, const Rectangle<int>& r) { return out << r.toString(); }
} // namespace juce
