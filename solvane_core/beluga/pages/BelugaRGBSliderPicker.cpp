/*
 * Lets the user mix a colour on three sliders that hold 7-bit values, with a swatch that shows the
 * result. A slider move runs onValueChange, which hands getColour's 8-bit colour to onColourPicked
 * and then redraws the swatch. showColour goes the other way and stays silent, so a handler may
 * call it without starting a loop.
 */
#include "BelugaRGBSliderPicker.h"

#include <cmath>

namespace Solvane
{
namespace
{
// The rounding loses detail: 128 becomes 64, which toEight turns into 129. A value that starts as
// 7 bits survives the trip to 8 bits and back.
int toSeven (juce::uint8 c) { return juce::jlimit (0, 127, (int) std::lround (c * 127.0 / 255.0)); }
juce::uint8 toEight (double v) { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v * 255.0 / 127.0)); }
} // namespace

BelugaRGBSliderPicker::BelugaRGBSliderPicker()
{
    const juce::uint32 tracks[] = { 0xFFFF5050, 0xFF50FF50, 0xFF5080FF };
    int i = 0;
    for (auto* s : { &red, &green, &blue })
    {
        s->setSliderStyle (juce::Slider::LinearHorizontal);
        s->setRange (0.0, 127.0, 1.0);
        s->setValue (0.0, juce::dontSendNotification);
        s->setTextBoxStyle (juce::Slider::TextBoxRight, false, 42, 20);
        s->setColour (juce::Slider::trackColourId, juce::Colour (tracks[i++]));
        s->onValueChange = [this]
        {
            if (onColourPicked != nullptr)
                onColourPicked (getColour());
            repaint();
        };
        addAndMakeVisible (*s);
    }
}

juce::Colour BelugaRGBSliderPicker::getColour() const
{
    return juce::Colour (toEight (red.getValue()), toEight (green.getValue()), toEight (blue.getValue()));
}

void BelugaRGBSliderPicker::showColour (juce::Colour colour)
{
    red.setValue (toSeven (colour.getRed()), juce::dontSendNotification);
    green.setValue (toSeven (colour.getGreen()), juce::dontSendNotification);
    blue.setValue (toSeven (colour.getBlue()), juce::dontSendNotification);
    repaint();
}

void BelugaRGBSliderPicker::resized()
{
    const int w = getWidth(), h = getHeight();
    // At a height of 90 the swatch is a 60-pixel square, centred vertically; the sliders get three
    // rows of 30, each slider 26 high.
    const int side = 2 * h / 3;
    const int boxWidth = juce::jmin (w, side);
    swatch = juce::Rectangle<int> (0, 0, boxWidth, h).withSizeKeepingCentre (side, side);

    auto rest = getLocalBounds().withTrimmedLeft (boxWidth);
    rest.removeFromLeft (juce::jmin (12, rest.getWidth()));
    const int rowHeight = h / 3;
    for (auto* s : { &red, &green, &blue })
    {
        auto row = rest.removeFromTop (juce::jmin (rowHeight, rest.getHeight()));
        s->setBounds (row.getX(), row.getY() + 2, row.getWidth(), juce::jmax (0, row.getHeight() - 4));
    }
}

void BelugaRGBSliderPicker::paint (juce::Graphics& g)
{
    // The corner grows with the swatch: 60 pixels wide gives a radius of 9.6.
    const float corner = 0.16f * (float) swatch.getWidth();
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (swatch.toFloat(), corner);
    const auto inner = swatch.reduced (2).toFloat();
    g.setColour (getColour());
    g.fillRoundedRectangle (inner, corner);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (inner, corner, 1.0f);
}
} // namespace Solvane
