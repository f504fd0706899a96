#pragma once

#include "AppEnvironment.h"
#include "CapturingLogger.h"

#include <functional>
#include <vector>

/** Records what models ask of the hub; a test may hook the firmware report to act like the hub. */
class FakeAppEnvironment : public Solvane::AppEnvironment
{
public:
    struct Sent
    {
        juce::MidiMessage message;
        juce::String description;
    };

    struct FirmwareReport
    {
        int bootloaderVersion, firmwareVersion;
    };

    void setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion) override
    {
        firmwareReports.push_back ({ bootloaderVersion, firmwareVersion });

        if (onFirmwareVersion)
            onFirmwareVersion (bootloaderVersion, firmwareVersion);
    }

    juce::StringArray* getSupportedDeviceInfo (int) override { return nullptr; }
    void foundConnectedDevice (int, const juce::MidiDeviceInfo*, const juce::MidiDeviceInfo*) override {}
    void disconnectedDevice (int) override {}
    void checkConnectedDevices() override {}
    void triggerEndBackgroundUpdate() override {}

    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description) override
    {
        sent.push_back ({ message, description });
    }

    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override { ++resetCount; }

    std::vector<Sent> sent;
    std::vector<FirmwareReport> firmwareReports;
    int resetCount = 0;
    std::function<void (int, int)> onFirmwareVersion;
};

/** The bytes of a message, F0 and F7 included. */
inline std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return std::vector<int> (data, data + message.getRawDataSize());
}

inline juce::MidiMessage sysEx (std::initializer_list<int> body)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve (body.size() + 1); // JUCE copies from the pointer even for no bytes, so it must not be null

    for (auto b : body)
        bytes.push_back ((juce::uint8) b);

    return juce::MidiMessage::createSysExMessage (bytes.data(), (int) bytes.size());
}
