#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** One item of a MidiGrid, placed by its start in steps. */
class MidiGridItem : public juce::Component
{
public:
    MidiGridItem();
    ~MidiGridItem() override;

    /** Starts following the pointer; the event is in this item's coordinates. */
    virtual void startDragging (const juce::MouseEvent& e);
    virtual void continueDragging (const juce::MouseEvent& e);
    virtual void endDragging (const juce::MouseEvent& e);

    /** Position in steps. */
    float start = 0.0f;

    /** Mirrors membership of the grid's selection; only drives painting. */
    bool isSelected = false;

    bool dragging = false;

protected:
    juce::ComponentDragger dragger;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiGridItem)
};

} // namespace ferrocast::widgets
