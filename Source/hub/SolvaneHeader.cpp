/*
 * Paints the strip's background and a one-pixel grey line at its bottom, and gives the width right
 * of the margin to the device list.
 */
#include "SolvaneHeader.h"
#include "SolvaneBinaryData.h"

SolvaneHeader::SolvaneHeader()
    : logo (juce::ImageCache::getFromMemory (SolvaneBinaryData::harlun_logo_png, SolvaneBinaryData::harlun_logo_pngSize))
{
    setOpaque (true); // paint fills every pixel, so the hub below is not painted first
    addAndMakeVisible (deviceList);
}

void SolvaneHeader::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (juce::Colours::grey);
    g.drawRect (juce::Rectangle<int> (0, getHeight() - 1, getWidth(), 1), 1);
}

void SolvaneHeader::resized()
{
    // A strip narrower than the margin, say 150 wide, is trimmed by 150 and not 210, so the list
    // gets width zero.
    deviceList.setBounds (getLocalBounds().withTrimmedLeft (juce::jmin (leftMargin, getWidth())));
}
