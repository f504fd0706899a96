/*
 * Edits a Loop's timing in place: the rate and gate go to shared slider helpers, while repeats and
 * hold have callbacks here. Hold takes over from the repeat count, so each change of it runs
 * applyDimming(). The loop pointer is unchecked and must outlive the editor.
 */
#include "LoopEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

LoopEditor::LoopEditor (Loop* operatorToEdit) : loop (operatorToEdit)
{
    initLabel (*this, rateLabel, "Rate");
    initLabel (*this, gateLabel, "Gate");
    initLabel (*this, repeatsLabel, "Repeats");
    initDurationSlider (*this, rateSlider, loop->rate);
    initGateSlider (*this, gateSlider, loop->gate);
    initSlider (*this, repeatsSlider, 1.0, 128.0, 1.0, (double) loop->repeats, 0xFFFFB608, 48,
                [this] (double value) { loop->repeats = (int) value; });
    initToggle (*this, holdToggle, "Hold (repeat while held)", loop->hold, [this] (bool on) {
        loop->hold = on;
        applyDimming();
    });
    // A loop that is already held must open with its repeats dimmed, before anyone clicks.
    applyDimming();
}

void LoopEditor::applyDimming()
{
    // Only the control is disabled; the stored count survives turning hold on and off.
    repeatsSlider.setEnabled (! loop->hold);
    repeatsLabel.setAlpha (loop->hold ? 0.5f : 1.0f);
}

void LoopEditor::resized()
{
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), rateLabel, rateSlider, 56);
    area.removeFromTop (2);
    placeRow (area.removeFromTop (24), gateLabel, gateSlider, 56);
    area.removeFromTop (2);
    placeRow (area.removeFromTop (24), repeatsLabel, repeatsSlider, 56);
    area.removeFromTop (2);
    // The rows end at 3 * (24 + 2) + 22 = 100, inside the preferred height of 102.
    holdToggle.setBounds (area.removeFromTop (22));
}
} // namespace Solvane::Beluga
