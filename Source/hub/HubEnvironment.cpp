/*
 * Forwards what devices report to whichever callbacks the hub has set, and hands their MIDI to the
 * router. A per-device environment wraps the hub's and passes most calls straight through. Once
 * bound, it sends and counts for its own device, and lets version answers and transfer progress
 * through only while that device is selected. Until bind is called its device is null, and it acts
 * as the hub's environment does.
 */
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

HubEnvironment::OfDevice& HubEnvironment::makeDeviceEnvironment()
{
    // Each environment has its own heap allocation, so the reference returned here stays valid
    // when a later push_back moves the vector's storage. It lives as long as this HubEnvironment.
    deviceEnvironments.push_back (std::make_unique<OfDevice> (*this));
    return *deviceEnvironments.back();
}

// The version answer the hub waits for is the selected controller's; another's answer is not taken for it.
void HubEnvironment::OfDevice::setDeviceFirmwareVersion (int bootloaderVersion, int firmwareVersion)
{
    if (device == nullptr || ! hub.isSelected || hub.isSelected (*device))
        hub.setDeviceFirmwareVersion (bootloaderVersion, firmwareVersion);
}

void HubEnvironment::OfDevice::sendToMidiOutputs (const juce::MidiMessage& message, const juce::String& description)
{
    // Unbound, the message goes to the selected controller. Bound, the router looks up this
    // device's controller and drops the message if it is no longer connected.
    if (device == nullptr)
        hub.sendToMidiOutputs (message, description);
    else
        hub.router.sendToMidiOutputs (*device, message, description);
}

// The hub times the selected controller's transfer alone.
void HubEnvironment::OfDevice::resetRequestedCounter()
{
    if (device == nullptr || ! hub.isSelected || hub.isSelected (*device))
        hub.resetRequestedCounter();
}

int HubEnvironment::OfDevice::countWritesSent()
{
    return device != nullptr ? hub.router.countWritesSent (*device) : hub.countWritesSent();
}
