#pragma once

#include "GraphEditorPanel.h"

namespace Solvane::Host
{
/** One wire from an output pin to an input pin: red for MIDI, green for audio, with an arrow
    head at its middle. Pulled off a pin, it becomes the canvas's dragged wire. */
class GraphEditorPanel::ConnectorComponent : public juce::Component,
                                             public juce::SettableTooltipClient
{
public:
    explicit ConnectorComponent (GraphEditorPanel& panel);

    void setInput (NodeAndChannel newSource);
    void setOutput (NodeAndChannel newDestination);
    void dragStart (juce::Point<float> position);
    void dragEnd (juce::Point<float> position);

    void getPoints (juce::Point<float>& source, juce::Point<float>& destination) const;
    void resizeToFit();

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    GraphEditorPanel& panel;
    PluginGraph& graph;
    Connection connection { { {}, 0 }, { {}, 0 } };
    juce::Point<float> lastSourcePos, lastDestinationPos;
    juce::Path wirePath, hitArea;
    bool isDragging = false;

private:
    void updateIfMoved();
};
} // namespace Solvane::Host
