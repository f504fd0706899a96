/*
 * Draws one wire and lets the user pull it off a pin. Its ends come from the pins of the connected
 * plug-in boxes, or from the mouse position for an end that is loose. Changes of either end go
 * through resizeToFit, which sets the bounds, and resized, which rebuilds the drawn path and the
 * wider hit area. Once a drag has begun, the wire passes further mouse events to the panel.
 */
#include "ConnectorComponent.h"
#include "PinComponent.h"
#include "PluginComponent.h"

namespace Solvane::Host
{
GraphEditorPanel::ConnectorComponent::ConnectorComponent (GraphEditorPanel& p)
    : panel (p), graph (p.graph)
{
    setAlwaysOnTop (true);
}

void GraphEditorPanel::ConnectorComponent::updateIfMoved()
{
    juce::Point<float> s, d;
    getPoints (s, d);

    if (s != lastSourcePos || d != lastDestinationPos)
        resizeToFit();
}

void GraphEditorPanel::ConnectorComponent::setInput (NodeAndChannel newSource)
{
    if (connection.source != newSource)
    {
        connection.source = newSource;
        updateIfMoved();
    }
}

void GraphEditorPanel::ConnectorComponent::setOutput (NodeAndChannel newDestination)
{
    if (connection.destination != newDestination)
    {
        connection.destination = newDestination;
        updateIfMoved();
    }
}

void GraphEditorPanel::ConnectorComponent::dragStart (juce::Point<float> position)
{
    lastSourcePos = position;
    resizeToFit();
}

void GraphEditorPanel::ConnectorComponent::dragEnd (juce::Point<float> position)
{
    lastDestinationPos = position;
    resizeToFit();
}

// Gives both ends in canvas coordinates. An end whose node has no box keeps its last position,
// which is how a loose end follows the mouse. A box without the matching pin yields the origin.
void GraphEditorPanel::ConnectorComponent::getPoints (juce::Point<float>& source, juce::Point<float>& destination) const
{
    source = lastSourcePos;
    destination = lastDestinationPos;

    auto pinCentre = [this] (NodeAndChannel end, bool input, juce::Point<float>& point)
    {
        if (auto* box = panel.getComponentForPlugin (end.nodeID))
        {
            point = {};

            for (auto* pin : box->pins)
                if (pin->isInput == input && pin->pinAddress == end)
                {
                    point = box->getPosition().toFloat() + pin->getBounds().getCentre().toFloat();
                    break;
                }
        }
    };

    pinCentre (connection.source, false, source);
    pinCentre (connection.destination, true, destination);
}

void GraphEditorPanel::ConnectorComponent::resizeToFit()
{
    juce::Point<float> p1, p2;
    getPoints (p1, p2);

    const auto newBounds = juce::Rectangle<float> (p1, p2).expanded (4.0f).getSmallestIntegerContainer();

    // setBounds calls resized only when the size changes, and equal bounds can hold another curve:
    // (10, 20) to (50, 100) and (50, 20) to (10, 100) fill the same rectangle.
    if (newBounds != getBounds())
        setBounds (newBounds);
    else
        resized();

    repaint();
}

void GraphEditorPanel::ConnectorComponent::resized()
{
    juce::Point<float> p1, p2;
    getPoints (p1, p2);

    lastSourcePos = p1;
    lastDestinationPos = p2;

    // The paths are drawn in the wire's own coordinates, whereas getPoints works in those of the
    // canvas.
    p1 -= getPosition().toFloat();
    p2 -= getPosition().toFloat();

    juce::Path curve;
    // The control points lie straight below or above their ends, so the wire leaves and enters the
    // pins vertically. For y from 0 to 100 they sit at 33 and 66.
    curve.startNewSubPath (p1);
    curve.cubicTo (p1.x, p1.y + (p2.y - p1.y) * 0.33f,
                   p2.x, p1.y + (p2.y - p1.y) * 0.66f,
                   p2.x, p2.y);

    // Reaches 4 to either side of the curve, so the thin wire is easier to hit; resizeToFit widens
    // the bounds by the same 4.
    juce::PathStrokeType wideStroke (8.0f);
    wideStroke.createStrokedPath (hitArea, curve, {}, 1.0f);

    juce::PathStrokeType stroke (2.5f);
    stroke.createStrokedPath (wirePath, curve, {}, 1.0f);

    juce::Path arrow;
    arrow.addTriangle (-4.0f, 5.0f, -4.0f, -5.0f, 4.0f, 0.0f);
    // The triangle points right. For a wire going straight down atan2 gives 0, and the remaining
    // quarter turn points it down.
    arrow.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi - std::atan2 (p2.x - p1.x, p2.y - p1.y))
                              .translated ((p1 + p2) * 0.5f));
    wirePath.addPath (arrow);
    // Keeps the arrow head solid where it overlaps the wire.
    wirePath.setUsingNonZeroWinding (true);
}

bool GraphEditorPanel::ConnectorComponent::hitTest (int x, int y)
{
    const auto position = juce::Point<int> (x, y).toFloat();

    if (! hitArea.contains (position))
        return false;

    juce::Point<float> p1, p2;
    getPoints (p1, p2);

    // Near its ends the wire lies over the pins: the press belongs to them.
    const auto inCanvas = position + getPosition().toFloat();
    return inCanvas.getDistanceFrom (p1) > 7.0f && inCanvas.getDistanceFrom (p2) > 7.0f;
}

void GraphEditorPanel::ConnectorComponent::paint (juce::Graphics& g)
{
    // One end is enough to tell, since the other may be loose during a drag.
    const bool midi = connection.source.isMIDI() || connection.destination.isMIDI();
    g.setColour (midi ? juce::Colours::red : juce::Colours::green);
    g.fillPath (wirePath);
}

void GraphEditorPanel::ConnectorComponent::mouseDown (const juce::MouseEvent&)
{
    isDragging = false;
}

void GraphEditorPanel::ConnectorComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (isDragging)
    {
        panel.dragConnector (e);
    }
    else if (e.mouseWasDraggedSinceMouseDown())
    {
        isDragging = true;
        // Reached once per drag, and only after real movement, so a plain click leaves the
        // connection in place.
        graph.graph.removeConnection (connection, juce::AudioProcessorGraph::UpdateKind::sync);

        juce::Point<float> p1, p2;
        getPoints (p1, p2);
        const auto position = e.getEventRelativeTo (&panel).position;
        const NodeAndChannel none { {}, 0 };

        // The end nearer the press comes loose.
        if (position.getDistanceFrom (p1) < position.getDistanceFrom (p2))
            panel.beginConnectorDrag (none, connection.destination, e);
        else
            panel.beginConnectorDrag (connection.source, none, e);
    }
}

void GraphEditorPanel::ConnectorComponent::mouseUp (const juce::MouseEvent& e)
{
    if (isDragging)
        panel.endDraggingConnector (e);
}
} // namespace Solvane::Host
