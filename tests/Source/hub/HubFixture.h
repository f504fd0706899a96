#pragma once

#include "CapturingLogger.h"
#include "FakeMidiBackend.h"
#include "ProbeDevice.h"
#include "monitor/MidiMonitorWindow.h"
#include "ScriptedPrompts.h"
#include "hub/SolvaneComponent.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <thread>

/** Records what the hub asks of the update service and lets the test finish downloads. */
class FakeUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override { ++versionChecks; }
    void downloadFirmware (DownloadCallback cb, const juce::String& name, const juce::String&, const juce::String& version,
                           bool) override
    {
        callback = std::move (cb);
        requestedFor = name;
        requestedVersion = version;
    }
    void checkForNewApplicationVersion (bool) override {}

    int versionChecks = 0;
    DownloadCallback callback;
    juce::String requestedFor, requestedVersion;
};

/** A hub over in-memory ports whose timer the test steps. */
class HubFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** The Dunlin's product-information request and a reply with the given versions. */
    static juce::MidiMessage productRequest();
    static juce::MidiMessage productReply (int blMajor, int blMinor, int blPatch, int fwMajor, int fwMinor, int fwPatch);

    int countSent (const juce::String& port, const juce::MidiMessage& message);

    /** Hands pending input to the hub and then to the device, as the async updates would. */
    void flushInput();

    /** A Dunlin connected, selected and answered: DEVICE_READY. */
    void connectReadyDunlin();

    Solvane::Device& device (int tableIndex) { return *hub->getDevice (tableIndex); }
    ProbeDevice& probe() { return dynamic_cast<ProbeDevice&> (device (dunlinIndex)); }

    FakeMidiBackend* ports = nullptr;
    FakeUpdateService updates;
    std::unique_ptr<SolvaneComponent> hub;
    MidiMonitorWindow monitor;
    CapturingLogger logger, fileLog { CapturingLogger::Role::aside };
    TempFolder usbRoot;

    static constexpr int dunlinIndex = 1;
    static inline const juce::String dunlinPort { "Harlun Dunlin" };
};
