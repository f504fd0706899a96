/*
 * Keeps a row of buttons in step with the devices added and removed by name. The name is stored as
 * the button's component ID, and lookup, removal and listing all go by it. Adding a known name or
 * removing an unknown one leaves the list unchanged.
 */
#include "DeviceListComponent.h"
#include "SolvaneComponent.h"

DeviceListComponent::DeviceListComponent (SolvaneComponent& h) : hub (h) {}

void DeviceListComponent::addDevice (const juce::String& name)
{
    if (findButton (name) != nullptr)
        return;

    auto* b = buttons.add (new juce::TextButton (name));
    b->setComponentID (name);
    b->onClick = [this, name] { hub.editDevice (name); };
    addAndMakeVisible (b);
    resized();
}

void DeviceListComponent::removeDevice (const juce::String& name)
{
    // Runs backwards so that a removal does not shift the items still to be checked. The array
    // owns the buttons, so remove also deletes them.
    for (int i = buttons.size(); --i >= 0;)
        if (buttons[i]->getComponentID() == name)
            buttons.remove (i);
    resized();
}

juce::StringArray DeviceListComponent::getDeviceNames() const
{
    juce::StringArray names;
    for (auto* b : buttons)
        names.add (b->getComponentID());
    return names;
}

juce::Button* DeviceListComponent::findButton (const juce::String& name) const
{
    for (auto* b : buttons)
        if (b->getComponentID() == name)
            return b;
    return nullptr;
}

void DeviceListComponent::resized()
{
    auto area = getLocalBounds().reduced (4);
    for (auto* b : buttons)
        b->setBounds (area.removeFromLeft (120).reduced (4));
}
