#pragma once

#include "ClickToWheelSlider.h"
#include "OffsetGrid.h"

namespace Solvane::Beluga
{
/** An offset grid with its coordinates read out and an angle slider for the same entry. */
class OffsetGridAngle : public juce::Component
{
public:
    OffsetGridAngle (Offset* offsetToEdit, int* angleToEdit, bool angleEnabled);
    ~OffsetGridAngle() override = default;

    void resized() override;
    void updateCoord();

    OffsetGrid grid;
    Offset* offset;
    juce::Label coordLabel;
    juce::Label angleLabel;
    ferrocast::widgets::ClickToWheelSlider angleSlider;
    int* angle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OffsetGridAngle)
};
} // namespace Solvane::Beluga
