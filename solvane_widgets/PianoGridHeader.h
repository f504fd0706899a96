#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

class MidiGrid;

/** The bar ruler along the top of a grid: bar numbers and, in wide bars, the beats. */
class PianoGridHeader : public juce::Component
{
public:
    explicit PianoGridHeader (MidiGrid* owner);
    ~PianoGridHeader() override;

    void paint (juce::Graphics& g) override;

    /** A click asks the grid's listener to move the play position there. */
    void mouseUp (const juce::MouseEvent& e) override;

    int xOffset = 0;
    int barWidth = 130;
    bool autoBarWidth = false;
    MidiGrid* grid = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGridHeader)
};

} // namespace ferrocast::widgets
