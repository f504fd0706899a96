/*
 * Shows a heading and a luminance spinner and passes the spinner's changes to onLuminanceChanged.
 * The spinner starts at a fixed 50 on a scale of 0 to 100, not at a value read from the
 * controller.
 */
#include "BelugaPlaceHolderView.h"

namespace Solvane
{
BelugaPlaceHolderView::BelugaPlaceHolderView()
{
    titleLabel.setName ("TitleLabel");
    titleLabel.setText ("Global Settings", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (16.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    luminanceLabel.setName ("LuminanceLabel");
    luminanceLabel.setText ("Luminance", juce::dontSendNotification);
    luminanceLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFCCCCCC));
    luminanceLabel.setJustificationType (juce::Justification::centredLeft);

    luminance.minimum = 0;
    luminance.maximum = 100;
    luminance.step = 1;
    luminance.value = 50;
    luminance.showValue (50);
    luminance.onValueChange = [this] (int v)
    {
        if (onLuminanceChanged != nullptr)
            onLuminanceChanged (v);
    };

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (luminanceLabel);
    addAndMakeVisible (luminance);
}

void BelugaPlaceHolderView::resized()
{
    // The rows need 25 + 10 + 25 + 25 = 85 pixels; in a lower view the last ones shrink, down to
    // nothing.
    auto area = juce::Rectangle<int> (10, 0, juce::jmax (0, getWidth() - 20), getHeight());
    titleLabel.setBounds (area.removeFromTop (25));
    area.removeFromTop (10);
    luminanceLabel.setBounds (area.removeFromTop (25));
    luminance.setBounds (area.removeFromTop (25));
}
} // namespace Solvane
