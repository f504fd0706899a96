/*
 * Draws one pin, names it in a tooltip and passes its mouse events to the panel, which runs the
 * wire drag. The constructor looks the channel up in the node's processor, and the bus found there
 * also decides the pin's colour.
 */
#include "PinComponent.h"

namespace Solvane::Host
{
GraphEditorPanel::PinComponent::PinComponent (GraphEditorPanel& p, NodeAndChannel address, bool input)
    : panel (p), graph (p.graph), pinAddress (address), isInput (input)
{
    setSize (16, 16);

    if (auto* node = graph.graph.getNodeForId (pinAddress.nodeID))
    {
        if (pinAddress.isMIDI())
        {
            setTooltip (isInput ? "MIDI Input" : "MIDI Output");
        }
        else
        {
            auto& processor = *node->getProcessor();
            // The call also writes busIndex: with two stereo buses, channel 3 gives bus 1 and
            // offset 1.
            const auto offset = processor.getOffsetInBusBufferForAbsoluteChannelIndex (isInput, pinAddress.channelIndex, busIndex);

            if (auto* bus = processor.getBus (isInput, busIndex))
                setTooltip (bus->getName() + ": "
                            + juce::AudioChannelSet::getAbbreviatedChannelTypeName (bus->getCurrentLayout().getTypeOfChannel (offset)));
            else
                setTooltip ((isInput ? "Main Input: " : "Main Output: ") + juce::String (pinAddress.channelIndex + 1));
        }
    }
}

void GraphEditorPanel::PinComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    juce::Path p;
    p.addEllipse (w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f);
    // The stem points into the box: downwards from an input on the top edge, upwards from an
    // output on the bottom edge.
    p.addRectangle (w * 0.4f, isInput ? (0.5f * h) : 0.0f, w * 0.2f, h * 0.5f);

    const auto colour = pinAddress.isMIDI() ? juce::Colours::red : juce::Colours::green;
    // Each bus turns the hue by a fifth, so bus 5 has the colour of bus 0 again.
    g.setColour (colour.withRotatedHue ((float) busIndex / 5.0f));
    g.fillPath (p);
}

void GraphEditorPanel::PinComponent::mouseDown (const juce::MouseEvent& e)
{
    // A default NodeID marks the end that is not joined yet.
    const NodeAndChannel none { {}, 0 };
    panel.beginConnectorDrag (isInput ? none : pinAddress, isInput ? pinAddress : none, e);
}

void GraphEditorPanel::PinComponent::mouseDrag (const juce::MouseEvent& e)
{
    panel.dragConnector (e);
}

void GraphEditorPanel::PinComponent::mouseUp (const juce::MouseEvent& e)
{
    panel.endDraggingConnector (e);
}
} // namespace Solvane::Host
