#pragma once

#include "DeviceListComponent.h"

/** The strip across the top of the hub; its content is the device list, right of a free margin. */
class SolvaneHeader : public juce::Component
{
public:
    SolvaneHeader();

    DeviceListComponent& getDeviceList() { return deviceList; }

    /** The maker's logo, kept for the header's artwork. */
    const juce::Image& getLogo() const { return logo; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int leftMargin = 210;

private:
    DeviceListComponent deviceList;
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneHeader)
};
