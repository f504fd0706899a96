/*
 * Fills its whole bounds with one colour, so the component's own position and size are the line
 * that the user sees.
 */
#include "PianoGridIndicator.h"
#include "MidiGrid.h"
#include "PianoGridColours.h"

namespace ferrocast::widgets
{

PianoGridIndicator::PianoGridIndicator (MidiGrid* owner)
    : grid (owner)
{
    setInterceptsMouseClicks (false, false);
}

PianoGridIndicator::~PianoGridIndicator() = default;

void PianoGridIndicator::paint (juce::Graphics& g)
{
    g.fillAll (PianoGridColours::find (*this, MidiGrid::indicatorColourId));
}

} // namespace ferrocast::widgets
