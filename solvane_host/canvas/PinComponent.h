#pragma once

#include "GraphEditorPanel.h"

namespace Solvane::Host
{
/** One input or output channel of a node, or its MIDI pin (channel 4096); 16 x 16 pixels. */
class GraphEditorPanel::PinComponent : public juce::Component,
                                       public juce::SettableTooltipClient
{
public:
    PinComponent (GraphEditorPanel& panel, NodeAndChannel pinAddress, bool isInput);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    GraphEditorPanel& panel;
    PluginGraph& graph;
    const NodeAndChannel pinAddress;
    const bool isInput;
    int busIndex = 0;
};
} // namespace Solvane::Host
