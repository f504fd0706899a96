#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

namespace Solvane
{
class Device;

/** How model implementations, pages and worker threads reach the hub. */
class AppEnvironment
{
public:
    virtual ~AppEnvironment() = default;

    virtual juce::DocumentWindow* getMainWindow() { return nullptr; }
    virtual void setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion) = 0;
    virtual juce::StringArray* getSupportedDeviceInfo (int which) = 0;
    virtual void foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output) = 0;
    virtual void disconnectedDevice (int tableIndex) = 0;
    virtual void checkConnectedDevices() = 0;
    virtual void triggerEndBackgroundUpdate() = 0;
    virtual void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description) = 0;
    virtual void applyChanges (bool) {}
    virtual int getDeviceEditorWidth() { return -1; }
    virtual int getDeviceEditorHeight() { return -1; }
    virtual void setValueTreeDebuggerSource (juce::ValueTree&) = 0;
    virtual void resetRequestedCounter() = 0;
    /** The controller of this device as messages name it ('The Lark on port "Harlun Lark"'); empty when
        the hub does not know it, and the caller names the model alone. */
    virtual juce::String describeController (Device&) { return {}; }
    /** How many messages other than requests (a product or status request) have gone out to the
        controller's port so far: what was written to it, counted where it went out. */
    virtual int countWritesSent() { return 0; }
};
} // namespace Solvane
