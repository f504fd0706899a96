#pragma once

#include "AppEnvironment.h"
#include "Device.h"

#include <memory>
#include <vector>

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

    /**
        What one device is built with: the hub's environment, but what it sends (its pages, its jobs on their
        threads, its lights) reaches its own controller's port alone, whichever controller is selected, and
        its count of writes is of its own controller. Bound to its device once that is built.
    */
    class OfDevice : public Solvane::AppEnvironment
    {
    public:
        explicit OfDevice (HubEnvironment& hubEnvironment) : hub (hubEnvironment) {}

        void bind (Solvane::Device& builtDevice) { device = &builtDevice; }

        juce::DocumentWindow* getMainWindow() override { return hub.getMainWindow(); }
        void setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion) override;
        juce::StringArray* getSupportedDeviceInfo (int which) override { return hub.getSupportedDeviceInfo (which); }
        void foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output) override
        {
            hub.foundConnectedDevice (tableIndex, input, output);
        }
        void disconnectedDevice (int tableIndex) override { hub.disconnectedDevice (tableIndex); }
        void checkConnectedDevices() override { hub.checkConnectedDevices(); }
        void triggerEndBackgroundUpdate() override { hub.triggerEndBackgroundUpdate(); }
        void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description) override;
        void applyChanges (bool b) override { hub.applyChanges (b); }
        int getDeviceEditorWidth() override { return hub.getDeviceEditorWidth(); }
        int getDeviceEditorHeight() override { return hub.getDeviceEditorHeight(); }
        void setValueTreeDebuggerSource (juce::ValueTree& tree) override { hub.setValueTreeDebuggerSource (tree); }
        void resetRequestedCounter() override;
        juce::String describeController (Solvane::Device& d) override { return hub.describeController (d); }
        int countWritesSent() override;

    private:
        HubEnvironment& hub;
        Solvane::Device* device = nullptr;
    };

    /** A new environment for the next device built; the hub's keeps it. */
    OfDevice& makeDeviceEnvironment();

    // The selected controller's side of what a device reports: set with the callbacks above.
    std::function<bool (Solvane::Device&)> isSelected;

private:
    MidiRouter& router;
    std::vector<std::unique_ptr<OfDevice>> deviceEnvironments;

    JUCE_DECLARE_NON_COPYABLE (HubEnvironment)
};
