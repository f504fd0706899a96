/*
 * Declares a component that owns its buttons but only refers to the hub, which must outlive it.
 * Devices are known by name alone, and findButton returns null for a name without a button.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SolvaneComponent;

/** One button per connected controller; a click edits that controller. */
class DeviceListComponent : public juce::Component
{
public:
    explicit DeviceListComponent (SolvaneComponent& hub);

    void addDevice (const juce::String& name);
    void removeDevice (const juce::String& name);
    juce::StringArray getDeviceNames() const;
    juce::Button* findButton (const juce::String& name) const;

    void resized() override;

private:
    SolvaneComponent& hub;
    juce::OwnedArray<juce::TextButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceListComponent)
};
