#pragma once

#include "ConnectedDevice.h"
#include <atomic>

class SolvaneComponent;

/**
    The column beside the editor: the selected controller's name and firmware, its
    page buttons, the two MIDI activity indicators and the Upgrade button.
*/
class SolvanePanel : public juce::Component
{
public:
    explicit SolvanePanel (SolvaneComponent& hub);

    /** Shows a controller (again): name, firmware revision and page buttons. */
    void editDevice (ConnectedDevice* device);
    void clearPageButtons();
    void enablePages (bool enabled);

    /** Asks the hub to fetch and upload newer firmware for the shown controller. */
    void upgradeFirmware();

    /** Written by the firmware version check from its own thread. */
    std::atomic<bool> upgradeAvailable { false };

    juce::TextButton& getUpgradeButton() { return upgradeButton; }
    juce::String getFirmwareText() const { return firmwareLabel.getText(); }
    juce::String getDeviceName() const { return nameLabel.getText(); }
    int getNumPageButtons() const { return pageButtons.size(); }
    juce::Button* getPageButton (int index) const { return pageButtons[index]; }

    void setInArrow (bool on);
    void setOutArrow (bool on);
    bool isInArrowOn() const { return inArrowOn; }
    bool isOutArrowOn() const { return outArrowOn; }

    /** "vX.Y.Z" for a packed version, empty for none. */
    static juce::String versionText (int packedVersion);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    SolvaneComponent& hub;
    ConnectedDevice::Ptr shownDevice;
    juce::Label nameLabel, firmwareLabel;
    juce::OwnedArray<juce::TextButton> pageButtons;
    juce::TextButton upgradeButton { "Upgrade" };
    bool inArrowOn = false, outArrowOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePanel)
};
