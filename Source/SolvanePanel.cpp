/*
 * Shows one controller at a time and passes clicks on to the hub. editDevice is the entry point:
 * it replaces the shown controller, rebuilds one button per page and lays the column out again.
 * The two indicators are plain flags that paint turns into coloured dots.
 */
#include "SolvanePanel.h"
#include "SolvaneComponent.h"

SolvanePanel::SolvanePanel (SolvaneComponent& h) : hub (h)
{
    nameLabel.setFont (juce::Font (22.0f));
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (firmwareLabel);
    upgradeButton.onClick = [this] { upgradeFirmware(); };
    // Added hidden, unlike the labels: it appears only once something makes it visible.
    addChildComponent (upgradeButton);
}

juce::String SolvanePanel::versionText (int v)
{
    if (v < 0)
        return {};
    // One byte each for major, minor and patch, from the top down: 0x010A01 gives "v1.10.1". Bits
    // above the lowest 24 are dropped, and a negative value means no version.
    return "v" + juce::String ((v >> 16) & 0xff) + "." + juce::String ((v >> 8) & 0xff) + "." + juce::String (v & 0xff);
}

void SolvanePanel::editDevice (ConnectedDevice* cd)
{
    shownDevice = cd;
    // The old buttons go before the null check, so an empty panel keeps no page of the previous
    // controller.
    clearPageButtons();

    if (cd == nullptr || cd->device == nullptr)
    {
        nameLabel.setText ({}, juce::dontSendNotification);
        firmwareLabel.setText ({}, juce::dontSendNotification);
        return;
    }

    auto* device = cd->device;
    nameLabel.setText (device->getName(), juce::dontSendNotification);
    firmwareLabel.setText (cd->firmwareVersion >= 0 ? "Firmware: " + versionText (cd->firmwareVersion) : juce::String(),
                           juce::dontSendNotification);

    for (int i = 0; i < device->getNumberOfPages(); ++i)
    {
        auto* b = pageButtons.add (new juce::TextButton (device->getPageName (i)));
        // The index is captured by value, since each button must keep its own page number after
        // the loop.
        b->onClick = [this, i] { hub.changeDevicePage (i); };
        addAndMakeVisible (b);
    }
    setVisible (true);
    resized();
}

void SolvanePanel::clearPageButtons()
{
    pageButtons.clear();
}

void SolvanePanel::enablePages (bool enabled)
{
    for (auto* b : pageButtons)
        b->setEnabled (enabled);
}

void SolvanePanel::upgradeFirmware()
{
    if (shownDevice == nullptr || shownDevice->device == nullptr)
        return;

    // Disabled before the hub is asked, so a second click cannot start the same request again.
    upgradeButton.setEnabled (false);
    auto* device = shownDevice->device;
    hub.upgradeFirmware (device->getName(), device->getFamilyName(), versionText (shownDevice->firmwareVersion));
}

void SolvanePanel::setInArrow (bool on)
{
    // Repaints only on a change, so repeated calls during steady MIDI traffic cost nothing.
    if (inArrowOn != on)
    {
        inArrowOn = on;
        repaint();
    }
}

void SolvanePanel::setOutArrow (bool on)
{
    if (outArrowOn != on)
    {
        outArrowOn = on;
        repaint();
    }
}

void SolvanePanel::paint (juce::Graphics& g)
{
    auto arrows = getLocalBounds().reduced (20).removeFromBottom (20);
    g.setColour (inArrowOn ? juce::Colours::limegreen : juce::Colours::darkgrey);
    // A 20 pixel square reduced by 4 on each side leaves a dot 12 pixels wide.
    g.fillEllipse (arrows.removeFromLeft (20).toFloat().reduced (4));
    g.setColour (outArrowOn ? juce::Colours::orange : juce::Colours::darkgrey);
    g.fillEllipse (arrows.removeFromLeft (20).toFloat().reduced (4));
}

void SolvanePanel::resized()
{
    auto area = getLocalBounds().reduced (20);
    nameLabel.setBounds (area.removeFromTop (30));
    firmwareLabel.setBounds (area.removeFromTop (24));
    area.removeFromTop (10);
    for (auto* b : pageButtons)
        b->setBounds (area.removeFromTop (32).reduced (0, 2));
    area.removeFromTop (10);
    upgradeButton.setBounds (area.removeFromTop (32).reduced (0, 2));
}
