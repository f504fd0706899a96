/*
 * Declares the canvas component and the calls through which its children reach it. The child
 * classes are only named here, so that their own headers can include this one. A pin passes its
 * mouse events to the three connector drag calls, and a box calls updateComponents after it has
 * been moved.
 */
#pragma once

#include "graph/PluginGraph.h"

namespace Solvane::Host
{
/**
    The canvas: one box per graph node, one wire per connection, rebuilt from the graph on every
    change the document or the device manager broadcasts. It keeps no model of its own.
*/
class GraphEditorPanel : public juce::Component,
                         public juce::ChangeListener,
                         private juce::Timer
{
public:
    using NodeID = juce::AudioProcessorGraph::NodeID;
    using NodeAndChannel = juce::AudioProcessorGraph::NodeAndChannel;
    using Connection = juce::AudioProcessorGraph::Connection;

    class PinComponent;
    class ConnectorComponent;
    class PluginComponent;

    explicit GraphEditorPanel (PluginGraph& graph);
    ~GraphEditorPanel() override;

    // Takes pixels in the panel's own coordinates and divides them by its size, so the panel must
    // have been given one.
    void createNewPlugin (const juce::PluginDescription& description, juce::Point<int> position);

    PluginComponent* getComponentForPlugin (NodeID id) const;
    ConnectorComponent* getComponentForConnection (const Connection& connection) const;
    PinComponent* findPinAt (juce::Point<float> position) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void updateComponents();
    void showPopupMenu (juce::Point<int> position);

    /** What a closed background menu does: a chosen plug-in is added centred on the click. */
    void handleBackgroundMenuResult (int result, juce::Point<int> position);

    // A drag is one begin, any number of drag calls and one end. The address with a default NodeID
    // is the loose end.
    void beginConnectorDrag (NodeAndChannel source, NodeAndChannel destination, const juce::MouseEvent& e);
    void dragConnector (const juce::MouseEvent& e);
    void endDraggingConnector (const juce::MouseEvent& e);

    int getNumNodeComponents() const { return nodeComponents.size(); }
    // An index out of range yields nullptr, as OwnedArray checks it.
    PluginComponent* getNodeComponent (int index) const { return nodeComponents[index]; }
    int getNumConnectorComponents() const { return connectorComponents.size(); }
    ConnectorComponent* getConnectorComponent (int index) const { return connectorComponents[index]; }
    ConnectorComponent* getDraggedConnector() const { return draggedConnector.get(); }
    juce::PopupMenu* getBackgroundMenu() const { return backgroundMenu.get(); }

    PluginGraph& graph;

private:
    void timerCallback() override;

    juce::OwnedArray<PluginComponent> nodeComponents;
    juce::OwnedArray<ConnectorComponent> connectorComponents;
    // Holds a wire from beginConnectorDrag to endDraggingConnector and is null otherwise. A wire
    // is never in connectorComponents at the same time, so it has one owner.
    std::unique_ptr<ConnectorComponent> draggedConnector;
    std::unique_ptr<juce::PopupMenu> backgroundMenu;
    // Where the latest touch began, read when the long-press timer fires.
    juce::Point<int> touchDownPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphEditorPanel)
};
} // namespace Solvane::Host
