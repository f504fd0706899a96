#pragma once

#include "hub/ConnectedDevice.h"

class SolvanePanel;

/**
    The automatic firmware check of one controller model: asks the update service for
    the model's latest firmware on its own thread and, when that is newer than what the
    controller reported, raises the panel's upgradeAvailable flag (on the message thread,
    if the panel is still there). It shows nothing. The device record is held until the end.
*/
class HarlunLatestFirmwareVersionChecker : public juce::Thread
{
public:
    HarlunLatestFirmwareVersionChecker (ConnectedDevice& device, SolvanePanel& panel);
    ~HarlunLatestFirmwareVersionChecker() override;

private:
    void run() override;

    ConnectedDevice::Ptr device;
    const juce::Component::SafePointer<SolvanePanel> panel; // made on the message thread, read there only
    // Read on the message thread, so the worker never calls into the device.
    const juce::String name, family, version;

    JUCE_DECLARE_NON_COPYABLE (HarlunLatestFirmwareVersionChecker)
};
