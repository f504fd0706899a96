/*
 * Raises the dragging flag from startDragging to endDragging, while a ComponentDragger moves the
 * item without a constrainer, so nothing here snaps it or holds it inside its parent.
 */
#include "MidiGridItem.h"

namespace ferrocast::widgets
{

MidiGridItem::MidiGridItem() = default;
MidiGridItem::~MidiGridItem() = default;

void MidiGridItem::startDragging (const juce::MouseEvent& e)
{
    dragging = true;
    dragger.startDraggingComponent (this, e);
    toFront (false);
    repaint();
}

void MidiGridItem::continueDragging (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}

void MidiGridItem::endDragging (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

} // namespace ferrocast::widgets
