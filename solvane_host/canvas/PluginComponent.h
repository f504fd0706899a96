#pragma once

#include "GraphEditorPanel.h"

namespace Solvane::Host
{
/**
    The box of one graph node: its name, input pins along the top, output pins along the bottom.
    Dragged to move, double-clicked for the editor, with a menu of node actions.
*/
class GraphEditorPanel::PluginComponent : public juce::Component,
                                          public juce::Timer,
                                          public juce::AudioProcessorParameter::Listener
{
public:
    PluginComponent (GraphEditorPanel& panel, NodeID nodeId);
    ~PluginComponent() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void parameterValueChanged (int, float) override { repaint(); }
    void parameterGestureChanged (int, bool) override {}

    void update();
    void showPopupMenu();
    void handleMenuResult (int result);
    bool isBypassed() const;

    /** The embedded artwork a processor named "Velmont" is drawn with, decoded once. */
    static juce::Image getVelmontArtwork();

    juce::Image artwork;
    bool hasArtwork = false;
    int minimumWidth = 100, minimumHeight = 60;
    GraphEditorPanel& panel;
    PluginGraph& graph;
    const NodeID nodeId;
    juce::OwnedArray<PinComponent> pins;
    int builtInputPins = 0, builtOutputPins = 0;
    int pinSize = 16;
    juce::Point<int> dragStartPosition;
    juce::Font nameFont { 13.0f, juce::Font::bold };
    int inputPinCount = 0, outputPinCount = 0;
    juce::DropShadowEffect shadow;
    std::unique_ptr<juce::PopupMenu> nodeMenu;

private:
    juce::AudioProcessorGraph::Node* getNode() const { return graph.graph.getNodeForId (nodeId); }
    void toggleBypass();
    void testStateSaveLoad();
    void openWindow (PluginWindow::Type type);
};
} // namespace Solvane::Host
