#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

class MidiGrid;

/** The play-position line; clicks pass through it to the grid. */
class PianoGridIndicator : public juce::Component
{
public:
    explicit PianoGridIndicator (MidiGrid* owner);
    ~PianoGridIndicator() override;

    void paint (juce::Graphics& g) override;

    MidiGrid* grid = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGridIndicator)
};

} // namespace ferrocast::widgets
