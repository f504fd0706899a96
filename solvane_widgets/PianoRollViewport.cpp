/*
 * Passes each change of the visible area to a callback its owner may set; without one nothing more
 * happens.
 */
#include "PianoRollViewport.h"

namespace ferrocast::widgets
{

PianoRollViewport::PianoRollViewport()
    : juce::Viewport (juce::String())
{
}

PianoRollViewport::~PianoRollViewport() = default;

void PianoRollViewport::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    if (onVisibleAreaChanged != nullptr)
        onVisibleAreaChanged (newVisibleArea);
}

} // namespace ferrocast::widgets
