/*
 * Keeps the canvas in step with the audio graph and turns gestures on it into graph edits. Graph
 * changes, resizes and box drags lead to updateComponents, which compares boxes and wires with the
 * graph's nodes and connections, drops the stale ones, moves the rest and adds the new. Edits run
 * the other way: a menu choice adds a plug-in, and a wire drag runs begin, drag and end before the
 * graph is asked for a connection.
 */
#include "GraphEditorPanel.h"
#include "ConnectorComponent.h"
#include "PinComponent.h"
#include "PluginComponent.h"
#include "app/HostWindow.h"

namespace Solvane::Host
{
GraphEditorPanel::GraphEditorPanel (PluginGraph& g)
    : graph (g)
{
    graph.addChangeListener (this);
    setOpaque (true);
}

GraphEditorPanel::~GraphEditorPanel()
{
    // Listening stops first, so that no change callback reaches a panel being taken apart. The
    // children go next, while the panel they refer to is still whole.
    graph.removeChangeListener (this);
    draggedConnector.reset();
    backgroundMenu.reset();
    connectorComponents.clear();
    nodeComponents.clear();
}

void GraphEditorPanel::paint (juce::Graphics& g)
{
    juce::Path background;
    background.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 10.0f, 10.0f,
                                    true, true, false, false);
    g.setColour (juce::Colour (0xff605e5f));
    g.fillPath (background);
}

void GraphEditorPanel::mouseDown (const juce::MouseEvent& e)
{
    if (isOnTouchDevice())
    {
        // On a touch device a press held for 750 ms opens the menu, at the place recorded here; a
        // move of 6 pixels or more calls it off.
        touchDownPosition = e.getPosition();
        startTimer (750);
    }

    if (e.mods.isPopupMenu())
        showPopupMenu (e.getPosition());
}

void GraphEditorPanel::mouseUp (const juce::MouseEvent&)
{
    if (isOnTouchDevice())
    {
        stopTimer();
        juce::Timer::callAfterDelay (250, [] { juce::PopupMenu::dismissAllActiveMenus(); });
    }
}

void GraphEditorPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (isOnTouchDevice() && e.getDistanceFromDragStart() >= 6)
        stopTimer();
}

void GraphEditorPanel::createNewPlugin (const juce::PluginDescription& description, juce::Point<int> position)
{
    // Positions are stored as fractions of the panel: at 800 x 600 a click at (200, 150) becomes
    // (0.25, 0.25). The cast keeps the division from truncating to 0.
    graph.addPlugin (description, { position.x / (double) getWidth(), position.y / (double) getHeight() });
}

GraphEditorPanel::PluginComponent* GraphEditorPanel::getComponentForPlugin (NodeID id) const
{
    for (auto* box : nodeComponents)
        if (box->nodeId == id)
            return box;

    return nullptr;
}

GraphEditorPanel::ConnectorComponent* GraphEditorPanel::getComponentForConnection (const Connection& connection) const
{
    for (auto* wire : connectorComponents)
        if (wire->connection == connection)
            return wire;

    return nullptr;
}

GraphEditorPanel::PinComponent* GraphEditorPanel::findPinAt (juce::Point<float> position) const
{
    for (auto* box : nodeComponents)
        if (auto* pin = dynamic_cast<PinComponent*> (box->getComponentAt (position.toInt() - box->getPosition())))
            return pin;

    return nullptr;
}

void GraphEditorPanel::resized()
{
    updateComponents();
}

void GraphEditorPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateComponents();
}

void GraphEditorPanel::updateComponents()
{
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int i = nodeComponents.size(); --i >= 0;)
        if (graph.graph.getNodeForId (nodeComponents.getUnchecked (i)->nodeId) == nullptr)
            nodeComponents.remove (i);

    for (int i = connectorComponents.size(); --i >= 0;)
        if (! graph.graph.isConnected (connectorComponents.getUnchecked (i)->connection))
            connectorComponents.remove (i);

    for (auto* box : nodeComponents)
        box->update();

    // Runs after the boxes have moved; a wire is refitted only when its ends differ from the
    // recorded ones.
    for (auto* wire : connectorComponents)
    {
        juce::Point<float> s, d;
        wire->getPoints (s, d);

        if (s != wire->lastSourcePos || d != wire->lastDestinationPos)
            wire->resizeToFit();
    }

    for (auto* node : graph.graph.getNodes())
    {
        if (getComponentForPlugin (node->nodeID) == nullptr)
        {
            auto* box = nodeComponents.add (new PluginComponent (*this, node->nodeID));
            // The box needs its parent before update, which places it relative to the parent's
            // size.
            addAndMakeVisible (box);
            box->update();
        }
    }

    // New boxes come before new wires, so that the pins at both ends exist by now.
    for (auto& c : graph.graph.getConnections())
    {
        if (getComponentForConnection (c) == nullptr)
        {
            auto* wire = connectorComponents.add (new ConnectorComponent (*this));
            addAndMakeVisible (wire);
            wire->setInput (c.source);
            wire->setOutput (c.destination);
        }
    }
}

void GraphEditorPanel::showPopupMenu (juce::Point<int> position)
{
    backgroundMenu = std::make_unique<juce::PopupMenu>();

    auto* window = HostWindow::findAbove (*this);

    if (window == nullptr)
        return;

    window->addPluginsToMenu (*backgroundMenu);

    // The answer comes later, when the panel may have been deleted; the safe pointer is null in
    // that case.
    backgroundMenu->showMenuAsync ({}, [safe = juce::Component::SafePointer<GraphEditorPanel> (this), position] (int result)
    {
        if (safe != nullptr)
            safe->handleBackgroundMenuResult (result, position);
    });
}

void GraphEditorPanel::handleBackgroundMenuResult (int result, juce::Point<int> position)
{
    if (result <= 0)
        return;

    // The window may have gone while the menu was open.
    if (auto* window = HostWindow::findAbove (*this))
        createNewPlugin (window->getChosenType (result), position);
}

void GraphEditorPanel::beginConnectorDrag (NodeAndChannel source, NodeAndChannel destination, const juce::MouseEvent& e)
{
    auto* wire = dynamic_cast<ConnectorComponent*> (e.originalComponent);

    if (wire != nullptr && connectorComponents.contains (wire))
    {
        // Passing false releases the wire without deleting it, and draggedConnector becomes its
        // owner. Left in the array, a wire with a loose end would be removed by updateComponents
        // as a connection the graph does not hold.
        connectorComponents.removeObject (wire, false);
        draggedConnector.reset (wire);
    }
    else
    {
        draggedConnector = std::make_unique<ConnectorComponent> (*this);
    }

    draggedConnector->setInput (source);
    draggedConnector->setOutput (destination);

    addAndMakeVisible (draggedConnector.get());
    draggedConnector->toFront (false);

    dragConnector (e);
}

void GraphEditorPanel::dragConnector (const juce::MouseEvent& e)
{
    if (draggedConnector == nullptr)
        return;

    draggedConnector->setTooltip ({});

    auto position = e.getEventRelativeTo (this).position;

    if (auto* pin = findPinAt (position))
    {
        // A copy: the pin under the mouse fills the loose end for the test only, and the wire
        // keeps its own connection as it was.
        auto connection = draggedConnector->connection;

        if (connection.source.nodeID == NodeID() && ! pin->isInput)
            connection.source = pin->pinAddress;
        else if (connection.destination.nodeID == NodeID() && pin->isInput)
            connection.destination = pin->pinAddress;

        if (graph.graph.canConnect (connection))
        {
            // Snaps to the pin's centre in panel coordinates: a box at (200, 100) with a pin
            // centred at (50, 8) gives (250, 108).
            position = (pin->getParentComponent()->getPosition() + pin->getBounds().getCentre()).toFloat();
            draggedConnector->setTooltip (pin->getTooltip());
        }
    }

    // A default NodeID marks the loose end, which is the one that follows the mouse.
    if (draggedConnector->connection.source.nodeID == NodeID())
        draggedConnector->dragStart (position);
    else
        draggedConnector->dragEnd (position);
}

void GraphEditorPanel::endDraggingConnector (const juce::MouseEvent& e)
{
    if (draggedConnector == nullptr)
        return;

    draggedConnector->setTooltip ({});

    // Position and connection are read before the reset, since the event may belong to the very
    // wire that is deleted there.
    const auto position = e.getEventRelativeTo (this).position;
    auto connection = draggedConnector->connection;
    draggedConnector.reset();

    if (auto* pin = findPinAt (position))
    {
        // The pin must suit the loose end: an output for a missing source, an input for a missing
        // destination. A drop elsewhere adds nothing.
        if (connection.source.nodeID == NodeID())
        {
            if (pin->isInput)
                return;

            connection.source = pin->pinAddress;
        }
        else
        {
            if (! pin->isInput)
                return;

            connection.destination = pin->pinAddress;
        }

        // addConnection itself refuses a pair that cannot be joined. The lasting wire is made by
        // updateComponents, not here.
        graph.graph.addConnection (connection, juce::AudioProcessorGraph::UpdateKind::sync);
    }
}

void GraphEditorPanel::timerCallback()
{
    // JUCE timers repeat, so this one is stopped to open the menu once per press.
    stopTimer();
    showPopupMenu (touchDownPosition);
}
} // namespace Solvane::Host
