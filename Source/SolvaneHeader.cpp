/*
 * Paints the name on the left and gives the device list the remaining width; the name's strip ends
 * at 250 and the list starts at 260.
 */
#include "SolvaneHeader.h"

SolvaneHeader::SolvaneHeader (SolvaneComponent& hub) : deviceList (hub)
{
    addAndMakeVisible (deviceList);
}

void SolvaneHeader::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2a2a2a));
    g.setColour (juce::Colours::white);
    g.setFont (24.0f);
    g.drawText ("Solvane", getLocalBounds().removeFromLeft (250).reduced (20, 0), juce::Justification::centredLeft);
}

void SolvaneHeader::resized()
{
    deviceList.setBounds (getLocalBounds().withTrimmedLeft (260));
}
