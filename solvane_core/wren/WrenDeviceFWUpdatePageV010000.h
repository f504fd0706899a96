#pragma once

#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    The Wren's "Firmware Update" page: a title and two buttons that pick a firmware file for the
    controller's microcontroller ("MCU Update") or its signal processor ("DSP Update") and hand
    it to the device, which checks it and asks the controller into its bootloader.
*/
class WrenDeviceFWUpdatePageV010000 : public juce::Component
{
public:
    WrenDeviceFWUpdatePageV010000 (AppEnvironment* environment, Device* device);
    ~WrenDeviceFWUpdatePageV010000() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getMcuButton() noexcept { return mcuButton; }
    juce::TextButton& getDspButton() noexcept { return dspButton; }

    static constexpr int mcuChip = 1;
    static constexpr int dspChip = 2;

private:
    void chooseFile (int chipType);

    [[maybe_unused]] AppEnvironment* appEnvironment; // not owned: kept for the page's owner
    Device* device;                 // not owned
    juce::Label titleLabel;
    juce::TextButton mcuButton { "MCU Update" };
    juce::TextButton dspButton { "DSP Update" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenDeviceFWUpdatePageV010000)
};
} // namespace Solvane
