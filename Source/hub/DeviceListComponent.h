#pragma once

#include "Device.h"

/**
    One button per connected controller, 200 x 80 pixels each, lined up from the right
    and bottom edges; when more are connected than fit, they narrow evenly to share the row. A model with pictures gets its logo as a picture button, any other
    a text button; either way the button's text is the controller's name, and a click
    asks the hub to edit that controller.
*/
class DeviceListComponent : public juce::Component,
                            public juce::Button::Listener
{
public:
    DeviceListComponent();
    ~DeviceListComponent() override;

    /** Adds the button of a connected controller; the caller lays the list out afterwards. */
    void addDevice (Solvane::Device* device);

    /** Adds the button of the connected controller of that name (a text button if the hub
        has no such controller). */
    void addDevice (const juce::String& name);

    /** Set by the hub: the device of the connected controller of that name, or null. */
    std::function<Solvane::Device* (const juce::String&)> findConnectedDevice;

    /** Set by the hub: the person clicked the button of the controller of that name. */
    std::function<void (const juce::String&)> onDeviceChosen;

    /** Removes the button of that name; no such button, no change. */
    void removeDevice (const juce::String& name);

    juce::StringArray getDeviceNames() const;
    juce::Button* findButton (const juce::String& name) const;
    int getNumButtons() const { return buttons.size(); }

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    static constexpr int buttonWidth = 200;
    static constexpr int buttonHeight = 80;
    static constexpr int buttonMargin = 10;

private:
    void addButton (std::unique_ptr<juce::Button> button, const juce::String& name);

    juce::FlexBox flexBox;
    juce::OwnedArray<juce::Button> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceListComponent)
};
