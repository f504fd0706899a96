/*
 * Lets duration and gate be set on two sliders bound to the edited Delay, placed as one row above
 * the other.
 */
#include "DelayEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

DelayEditor::DelayEditor (Delay* operatorToEdit) : delay (operatorToEdit)
{
    initLabel (*this, durationLabel, "Duration");
    initLabel (*this, gateLabel, "Gate");
    initDurationSlider (*this, durationSlider, delay->time);
    initGateSlider (*this, gateSlider, delay->gate);
}

void DelayEditor::resized()
{
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), durationLabel, durationSlider, 56);
    // Two 24 pixel rows and this gap add up to the preferred height of 52.
    area.removeFromTop (4);
    placeRow (area.removeFromTop (24), gateLabel, gateSlider, 56);
}
} // namespace Solvane::Beluga
