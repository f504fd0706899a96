#pragma once

#include "DeviceListComponent.h"

/** The bar above the editor: the application's name and the device list. */
class SolvaneHeader : public juce::Component
{
public:
    explicit SolvaneHeader (SolvaneComponent& hub);

    DeviceListComponent& getDeviceList() { return deviceList; }
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    DeviceListComponent deviceList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneHeader)
};
