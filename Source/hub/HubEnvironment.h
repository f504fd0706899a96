#pragma once

#include "AppEnvironment.h"
#include "Device.h"

class MidiRouter;

/**
    What the models, their pages and worker threads see of the hub. Their messages go to
    the router; the rest reaches the hub through the callbacks it sets before it builds its
    device table. A callback left unset does nothing (or answers null).
*/
class HubEnvironment : public Solvane::AppEnvironment
{
public:
    explicit HubEnvironment (MidiRouter& router);

    void setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion) override;
    juce::StringArray* getSupportedDeviceInfo (int which) override;
    void foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output) override;
    void disconnectedDevice (int tableIndex) override;
    void checkConnectedDevices() override;
    void triggerEndBackgroundUpdate() override {}
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description) override;
    void setValueTreeDebuggerSource (juce::ValueTree&) override {}
    void resetRequestedCounter() override;
    juce::String describeController (Solvane::Device&) override;
    int countWritesSent() override;

    // The status machine's side.
    std::function<void (int bootloaderVersion, int firmwareVersion)> onFirmwareVersion;
    std::function<void()> onTransferProgress; // a firmware transfer moved on: its time-out starts again
    std::function<juce::String (Solvane::Device&)> controllerDescription; // as the hub's messages name it

    // Discovery's side.
    std::function<juce::StringArray* (int which)> supportedDeviceInfo;
    std::function<void (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output)> onFound;
    std::function<void (int tableIndex)> onDisconnected;
    std::function<void()> onCheckConnected;

private:
    MidiRouter& router;

    JUCE_DECLARE_NON_COPYABLE (HubEnvironment)
};
