/*
 * Binds the controls to a Hold, writing each change straight into it, and greys out those the
 * chosen mode has no use for. applyDimming runs at construction and after each mode change.
 */
#include "HoldEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

HoldEditor::HoldEditor (Hold* operatorToEdit) : hold (operatorToEdit)
{
    initLabel (*this, durationLabel, "Duration");
    initLabel (*this, gateLabel, "Gate");
    initLabel (*this, modeLabel, "Mode");
    initDurationSlider (*this, durationSlider, hold->time);
    initGateSlider (*this, gateSlider, hold->gate);
    initCombo (*this, modeBox, { "Trigger", "Minimum", "Infinite" }, (int) hold->holdMode + 1, [this] (int id) {
        hold->holdMode = (HoldType) (id - 1);
        applyDimming();
    });
    initToggle (*this, releaseToggle, "Release (react on note-off)", hold->release, [this] (bool on) { hold->release = on; });
    // The combo box is set without a notification, so the first dimming has to be done here.
    applyDimming();
}

void HoldEditor::applyDimming()
{
    // Infinite disables duration and gate, Minimum disables the release toggle, and Trigger leaves
    // them all enabled. Only the controls change; the stored values stay for when the mode changes
    // back.
    const bool timed = hold->holdMode != HoldType::Infinite;
    durationSlider.setEnabled (timed);
    gateSlider.setEnabled (timed);
    durationLabel.setAlpha (timed ? 1.0f : 0.5f);
    gateLabel.setAlpha (timed ? 1.0f : 0.5f);

    const bool releases = hold->holdMode != HoldType::Minimum;
    releaseToggle.setEnabled (releases);
    releaseToggle.setAlpha (releases ? 1.0f : 0.5f);
}

void HoldEditor::resized()
{
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), durationLabel, durationSlider, 56);
    area.removeFromTop (2);
    placeRow (area.removeFromTop (24), gateLabel, gateSlider, 56);
    area.removeFromTop (2);
    placeRow (area.removeFromTop (24), modeLabel, modeBox, 56);
    area.removeFromTop (2);
    releaseToggle.setBounds (area.removeFromTop (22));
}
} // namespace Solvane::Beluga
