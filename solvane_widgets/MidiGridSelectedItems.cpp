/*
 * Turns the selection set's callbacks into the item's isSelected flag and a repaint, so painting
 * never has to search the set.
 */
#include "MidiGridSelectedItems.h"

namespace ferrocast::widgets
{

void MidiGridSelectedItems::itemSelected (MidiGridItem* item)
{
    if (item == nullptr)
        return;

    item->isSelected = true;
    item->repaint();
}

void MidiGridSelectedItems::itemDeselected (MidiGridItem* item)
{
    if (item == nullptr)
        return;

    item->isSelected = false;
    item->repaint();
}

} // namespace ferrocast::widgets
