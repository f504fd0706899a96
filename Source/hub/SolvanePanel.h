#pragma once

#include "ConnectedDevice.h"
#include "MidiActivityArrow.h"
#include <atomic>

/**
    The column left of the editor: the MIDI activity arrows, the model's picture, the
    controller's firmware version, the Upgrade button when newer firmware exists, and
    one button per editor page.
*/
class SolvanePanel : public juce::Component,
                     public juce::Button::Listener
{
public:
    SolvanePanel();
    ~SolvanePanel() override;

    /** Shows a controller (again): picture, firmware line and, once its firmware version
        is known, its page buttons. */
    void editDevice (ConnectedDevice* device);

    /** Appends one page button; the layout follows with the next resized(). */
    void addPage (const juce::String& name);

    /** Adds one page button per page of the device. */
    void loadPages (Solvane::Device* device);

    void clearPageButtons();
    void enablePages (bool enabled);

    /** Asks the hub to fetch and upload newer firmware for the shown controller. */
    void upgradeFirmware();

    /** Set by the hub: fetch and upload firmware newer than the revision (device name, family name, revision). */
    std::function<void (const juce::String&, const juce::String&, const juce::String&)> onUpgradeFirmware;

    /** Set by the hub: the person chose the page with this index. */
    std::function<void (int)> onPageChosen;

    /** Written by the firmware version check from its own thread, read by the hub's timer. */
    std::atomic<bool> upgradeAvailable { false };

    juce::TextButton& getUpgradeButton() { return upgradeButton; }
    juce::ImageButton& getDevicePicture() { return devicePicture; }
    juce::String getFirmwareText() const { return firmwareLabel.getText(); }
    const juce::Label& getFirmwareLabel() const { return firmwareLabel; }
    const juce::String& getFirmwareVersionText() const { return firmwareVersionText; }
    const juce::String& getDeviceName() const { return deviceName; }
    const juce::String& getFamilyName() const { return familyName; }
    int getNumPageButtons() const { return pageButtons.size(); }
    juce::Button* getPageButton (int index) const { return pageButtons[index]; }

    void setInArrow (bool on);
    void setOutArrow (bool on);
    bool isInArrowOn() const { return inArrow->isOn(); }
    bool isOutArrowOn() const { return outArrow->isOn(); }
    ferrocast::widgets::ArrowComponent& getInArrow() { return *inArrow; }
    ferrocast::widgets::ArrowComponent& getOutArrow() { return *outArrow; }

    /** "X.Y.Z" for a packed version (major << 16 | minor << 8 | patch), empty for none. */
    static juce::String versionText (int packedVersion);

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 backgroundColour = 0xff605e5f;
    static constexpr juce::uint32 buttonColour = 0xff505050;
    static constexpr juce::uint32 upgradeTextColour = 0xffffb608;
    static constexpr int pictureWidth = 220;
    static constexpr int emptyPictureHeight = 74;

private:
    void setPicture (const juce::Image& picture);

    juce::OwnedArray<juce::Button> pageButtons;
    juce::ImageButton devicePicture;
    juce::TextButton upgradeButton;
    juce::Label firmwareLabel;
    std::unique_ptr<ferrocast::widgets::ArrowComponent> inArrow, outArrow;
    juce::FlexBox pageLayout;
    juce::String firmwareVersionText, deviceName, familyName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePanel)
};
