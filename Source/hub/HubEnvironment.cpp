#include "HubEnvironment.h"
#include "MidiRouter.h"

HubEnvironment::HubEnvironment (MidiRouter& r) : router (r)
{
}

void HubEnvironment::setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion)
{
    if (onFirmwareVersion)
        onFirmwareVersion (bootloaderVersion, firmwareVersion);
}

juce::StringArray* HubEnvironment::getSupportedDeviceInfo (int which)
{
    return supportedDeviceInfo ? supportedDeviceInfo (which) : nullptr;
}

void HubEnvironment::foundConnectedDevice (int tableIndex, const juce::MidiDeviceInfo* input, const juce::MidiDeviceInfo* output)
{
    if (onFound)
        onFound (tableIndex, input, output);
}

void HubEnvironment::disconnectedDevice (int tableIndex)
{
    if (onDisconnected)
        onDisconnected (tableIndex);
}

void HubEnvironment::checkConnectedDevices()
{
    if (onCheckConnected)
        onCheckConnected();
}

void HubEnvironment::sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description)
{
    router.sendToMidiOutputs (message, description);
}

void HubEnvironment::resetRequestedCounter()
{
    if (onTransferProgress)
        onTransferProgress();
}

juce::String HubEnvironment::describeController (Solvane::Device& device)
{
    return controllerDescription ? controllerDescription (device) : juce::String();
}

int HubEnvironment::countWritesSent()
{
    return router.countWritesSent();
}
