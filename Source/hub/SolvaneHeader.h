#pragma once

#include "DeviceListComponent.h"
#include "ScopedTooltipWindow.h"

/** The strip across the top of the hub; its content is the device list, right of a free margin.
    Its buttons' tooltips (which controller on which port) show in a window of their own, below the strip. */
class SolvaneHeader : public juce::Component
{
public:
    SolvaneHeader();

    DeviceListComponent& getDeviceList() { return deviceList; }

    /** The maker's logo, kept for the header's artwork. */
    const juce::Image& getLogo() const { return logo; }

    ferrocast::widgets::ScopedTooltipWindow& getTooltipWindow() { return tooltips; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int leftMargin = 210;
    static constexpr int tooltipDelayMs = 600;

private:
    DeviceListComponent deviceList;
    juce::Image logo;
    ferrocast::widgets::ScopedTooltipWindow tooltips { *this, tooltipDelayMs, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneHeader)
};
