/*
 * Places an owned component beside a label, the label taking its width first and the component
 * getting whatever is left.
 */
#include "LabeledPanelViewport.h"

namespace ferrocast::widgets
{

LabeledPanelViewport::LabeledPanelViewport (juce::Component* componentToHold, const juce::String& labelText)
    : held (componentToHold)
{
    label.setText (labelText, juce::dontSendNotification);
    addAndMakeVisible (label);

    if (held != nullptr)
        addAndMakeVisible (held.get());
}

LabeledPanelViewport::~LabeledPanelViewport()
{
    // The held component goes first, then the label.
    held.reset();
}

void LabeledPanelViewport::resized()
{
    const auto area = getLocalBounds();
    // At a width of 300 the label gets 120 and the held component 180; at 100 the label takes it
    // all and the component's width is 0.
    const int labelWidth = juce::jmin (area.getWidth(), maxLabelWidth);

    label.setBounds (area.getX(), area.getY(), labelWidth, area.getHeight());

    if (held != nullptr)
        held->setBounds (area.getX() + labelWidth, area.getY(), area.getWidth() - labelWidth, area.getHeight());
}

} // namespace ferrocast::widgets
