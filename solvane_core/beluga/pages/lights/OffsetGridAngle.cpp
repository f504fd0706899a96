/*
 * Joins an OffsetGrid, a coordinate readout and an angle slider. The grid writes the Offset itself
 * and its onChange only refreshes the readout, while the slider writes the angle as a whole
 * number. Either pointer may be null, which leaves that part without effect; otherwise the targets
 * must outlive this component.
 */
#include "OffsetGridAngle.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
OffsetGridAngle::OffsetGridAngle (Offset* offsetToEdit, int* angleToEdit, bool angleEnabled)
    : grid (offsetToEdit), offset (offsetToEdit), angle (angleToEdit)
{
    grid.onChange = [this] { updateCoord(); };
    addAndMakeVisible (grid);

    coordLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFFFB608));
    coordLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    coordLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (coordLabel);

    EditorControls::initLabel (*this, angleLabel, "Angle");
    EditorControls::initSlider (*this, angleSlider, -150.0, 150.0, 1.0, angle != nullptr ? (double) *angle : 0.0, 0xFFFFB608, 40,
                                [this] (double value) {
                                    // Without an angle the slider starts at 0 and its movements
                                    // are dropped.
                                    if (angle != nullptr)
                                        *angle = (int) value;
                                });
    // Disabling affects only the controls; the angle keeps its value.
    angleSlider.setEnabled (angleEnabled);
    angleLabel.setAlpha (angleEnabled ? 1.0f : 0.5f);
    updateCoord();
}

void OffsetGridAngle::updateCoord()
{
    if (offset == nullptr)
        return;

    // The pair shown follows the mode, so code that changes the offset or its abs flag elsewhere
    // must call this again.
    coordLabel.setText (offset->abs ? "(" + juce::String (offset->ax) + ", " + juce::String (offset->ay) + ")"
                                    : "(" + juce::String (offset->x) + ", " + juce::String (offset->y) + ")",
                        juce::dontSendNotification);
}

void OffsetGridAngle::resized()
{
    auto area = getLocalBounds();
    // The fixed rows are cut from the bottom first and the grid takes what remains. At 200 x 220
    // that leaves 220 - 22 - 16 = 182, so the square starts 9 pixels in.
    auto angleRow = area.removeFromBottom (juce::jmin (area.getHeight(), 22));
    angleLabel.setBounds (angleRow.removeFromLeft (juce::jmin (angleRow.getWidth(), 40)));
    angleSlider.setBounds (angleRow);
    coordLabel.setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), 16)));
    const int side = juce::jmax (1, juce::jmin (area.getHeight(), area.getWidth()));
    grid.setBounds (area.getX() + (area.getWidth() - side) / 2, area.getY(), side, side);
}
} // namespace Solvane::Beluga
