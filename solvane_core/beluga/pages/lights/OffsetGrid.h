#pragma once

#include "beluga/lights/Offset.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane::Beluga
{
/** A square pad that picks an offset: a shift of -9..9 each way, or in absolute mode a cell of 10 x 10. */
class OffsetGrid : public juce::Component
{
public:
    explicit OffsetGrid (Offset* offsetToEdit);
    ~OffsetGrid() override = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** Sets the offset from a point in the grid's coordinates; outside points clamp to the edge. */
    void apply (juce::Point<float> p);

    Offset* offset;
    std::function<void()> onChange;

private:
    juce::Rectangle<float> inner() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OffsetGrid)
};
} // namespace Solvane::Beluga
