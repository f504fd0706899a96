#pragma once

#include "MidiGridItem.h"

namespace ferrocast::widgets
{

/** The grid's selection; keeps each item's isSelected flag in step with membership. */
class MidiGridSelectedItems : public juce::SelectedItemSet<MidiGridItem*>
{
public:
    void itemSelected (MidiGridItem* item) override;
    void itemDeselected (MidiGridItem* item) override;
};

} // namespace ferrocast::widgets
