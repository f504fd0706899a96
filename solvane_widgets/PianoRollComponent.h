#pragma once

#include "PianoGrid.h"

namespace ferrocast::widgets
{

/** The ready-made piano roll of the sequencer pages: a PianoGrid in a scrolling viewport.
    The owner configures the grid directly. */
class PianoRollComponent : public juce::Component
{
public:
    PianoRollComponent();
    ~PianoRollComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<PianoGrid> grid;
    std::unique_ptr<juce::Viewport> viewport;

    static constexpr int scrollBarThickness = 12;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRollComponent)
};

} // namespace ferrocast::widgets
