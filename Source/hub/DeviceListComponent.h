#pragma once

#include "ControllerButton.h"
#include "Device.h"

/**
    One button per connected controller, in the order of the device table, so that a controller
    unplugged and plugged in again comes back to its own place. While they fit, each is 200 x 80
    pixels with the model's logo, lined up from the right and bottom edges; when more are connected
    than fit, they move into two or three rows of smaller tiles that show the model's name in full.
    A button's text is the controller's name; its tooltip names the model and its port; a click asks
    the hub to edit that controller, and the selected controller's button is framed.
*/
class DeviceListComponent : public juce::Component,
                            public juce::Button::Listener,
                            private juce::FocusChangeListener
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

    /** Set by the hub: the connected controller of that name as a person is told of it
        ('The Finch on port "Harlun Finch"'), the button's tooltip. */
    std::function<juce::String (const juce::String&)> describeConnected;

    /** Set by the hub: the person clicked the button of the controller of that name. */
    std::function<void (const juce::String&)> onDeviceChosen;

    /** Set by the hub: the person pressed the button of that name while a modal window kept the press from it. */
    std::function<void (const juce::String&)> onChoiceBlocked;

    /** Listens for presses kept from the buttons while a modal window blocks the list, and only then (JUCE polls
        the pointer while anyone listens to every press). Called as the focus moves, and by the hub's ticks. */
    void watchBlockedPresses();

    /** The order the buttons keep, by name (the device table's); names not in it go last, as they came. */
    void setOrder (const juce::StringArray& namesInOrder);

    /** Frames the button of that name as the selected controller's, and no other; empty for none. */
    void setSelected (const juce::String& name);
    const juce::String& getSelected() const noexcept { return selectedName; }

    /** Removes the button of that name; no such button, no change. */
    void removeDevice (const juce::String& name);

    /** The buttons' names, in the order they are shown (left to right, top row first). */
    juce::StringArray getDeviceNames() const;
    ControllerButton* findButton (const juce::String& name) const;
    int getNumButtons() const { return buttons.size(); }

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Where each of count buttons goes in an area of the list, in the order shown. */
    static juce::Array<juce::Rectangle<int>> layOut (int count, juce::Rectangle<int> area);

    static constexpr int buttonWidth = ControllerButton::logoWidth;
    static constexpr int buttonHeight = ControllerButton::logoHeight;
    static constexpr int buttonMargin = 10;
    /** The margin of each button once they no longer fit at full size. */
    static constexpr int compactMargin = 3;
    /** The narrowest a button gets while another row can still be opened. */
    static constexpr int minReadableWidth = 84;
    static constexpr int maxRows = 3;

    void mouseDown (const juce::MouseEvent&) override;

private:
    void addButton (std::unique_ptr<ControllerButton> button);
    void globalFocusChanged (juce::Component*) override { watchBlockedPresses(); }
    bool watchingBlockedPresses = false;
    int rankOf (const juce::String& name) const;

    juce::OwnedArray<ControllerButton> buttons; // in the order shown
    juce::StringArray order;
    juce::String selectedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceListComponent)
};
