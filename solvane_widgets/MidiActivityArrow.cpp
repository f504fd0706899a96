#include "MidiActivityArrow.h"

#include <utility>

namespace ferrocast::widgets
{

ArrowComponent::ArrowComponent (int d) : direction (d)
{
    // A one-unit line: the head is limited to 0.8 of it, so the arrow is a bar with a short tip.
    const juce::Line<float> line = direction == 0 ? juce::Line<float> (8.0f, 6.0f, 8.0f, 5.0f)
                                                  : juce::Line<float> (8.0f, 5.0f, 8.0f, 6.0f);
    juce::Path path;
    path.addArrow (line, 1.5f, 1.5f, 2.0f);
    shape.setPath (path);

    setSize (600, 400);
}

ArrowComponent::~ArrowComponent() = default;

// Repainted only when it changes: the hub puts both arrows out at every tick, also when nothing happens.
void ArrowComponent::setOn()
{
    if (! std::exchange (on, true))
        repaint();
}

void ArrowComponent::setOff()
{
    if (std::exchange (on, false))
        repaint();
}

juce::Colour ArrowComponent::getCurrentColour() const
{
    if (! on)
        return juce::Colours::black;
    return direction == 0 ? juce::Colours::greenyellow : juce::Colours::orange;
}

juce::Rectangle<float> ArrowComponent::getArrowArea() const
{
    return juce::Rectangle<float> (2.0f, 2.0f,
                                   (float) juce::jmax (getWidth() - 4, 0),
                                   (float) juce::jmax (getHeight() - 4, 0));
}

void ArrowComponent::paint (juce::Graphics& g)
{
    const auto area = getArrowArea();
    if (area.isEmpty())
        return;

    const auto& path = shape.getPath();
    g.setColour (getCurrentColour());
    g.fillPath (path, path.getTransformToScaleToFit (area, true, juce::Justification::centred));
}

void ArrowComponent::resized() {}

} // namespace ferrocast::widgets
