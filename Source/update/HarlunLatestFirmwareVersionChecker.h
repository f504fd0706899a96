#pragma once

#include "hub/ConnectedDevice.h"

class SolvanePanel;

/**
    The automatic firmware check of one controller model: asks the update service for
    the model's latest firmware on its own thread and, when that is newer than what the
    controller reported, raises the panel's upgradeAvailable flag. It shows nothing.
    The panel must outlive this object; the device record is held until the end.
*/
class HarlunLatestFirmwareVersionChecker : public juce::Thread
{
public:
    HarlunLatestFirmwareVersionChecker (ConnectedDevice& device, SolvanePanel& panel);
    ~HarlunLatestFirmwareVersionChecker() override;

private:
    void run() override;

    ConnectedDevice::Ptr device;
    SolvanePanel& panel;
    // Read on the message thread, so the worker never calls into the device.
    const juce::String name, family, version;

    JUCE_DECLARE_NON_COPYABLE (HarlunLatestFirmwareVersionChecker)
};
