#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

class PianoGrid;

/** The column of piano keys at the left edge of a PianoGrid, one key per note row. */
class PianoRow : public juce::Component
{
public:
    explicit PianoRow (PianoGrid* owner);
    ~PianoRow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Pixels per key; owners set it to the grid's row height. */
    float keyHeight = 24.0f;
    /** The same value under the name the sequencer pages use. */
    float& rowHeight = keyHeight;
    /** Length of a white key. */
    float keyWidth = 52.0f;
    /** Length of a black key as a share of keyWidth. */
    float blackKeyRatio = 0.5f;
    PianoGrid* grid = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRow)
};

} // namespace ferrocast::widgets
