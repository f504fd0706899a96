/*
 * Binds three controls to one Layer: the constructor loads them from its fields, and their
 * callbacks write back through the same pointer. Choosing a blend mode also decides whether the
 * range can be edited. The pointer is used unchecked, so the layer must exist and outlive the
 * editor.
 */
#include "LayerEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

LayerEditor::LayerEditor (Layer* operatorToEdit) : layer (operatorToEdit)
{
    initLabel (*this, targetLabel, "Target");
    initLabel (*this, blendLabel, "Blend");
    initLabel (*this, rangeLabel, "Range");
    initSlider (*this, targetSlider, -100.0, 100.0, 1.0, (double) layer->target, 0xFFFFB608, 44,
                [this] (double value) { layer->target = (int) value; });
    // The enum value is shifted by one both ways, since JUCE reserves combo id 0 for no selection.
    // The item order must follow BlendingType.
    initCombo (*this, blendBox, { "Normal", "Screen", "Multiply", "Mask" }, (int) layer->blending + 1, [this] (int id) {
        layer->blending = (BlendingType) (id - 1);
        applyRangeRule();
    });
    initSlider (*this, rangeSlider, 1.0, 200.0, 1.0, (double) layer->range, 0xFF1AA3FF, 44,
                [this] (double value) { layer->range = (int) value; });
    applyRangeRule();
}

void LayerEditor::applyRangeRule()
{
    // Normal disables the slider but leaves layer->range untouched.
    const bool ranged = layer->blending != BlendingType::Normal;
    rangeSlider.setEnabled (ranged);
    rangeLabel.setAlpha (ranged ? 1.0f : 0.5f);
}

void LayerEditor::resized()
{
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), targetLabel, targetSlider, 48);
    area.removeFromTop (4);
    placeRow (area.removeFromTop (24), blendLabel, blendBox, 48);
    area.removeFromTop (4);
    placeRow (area.removeFromTop (24), rangeLabel, rangeSlider, 48);
}
} // namespace Solvane::Beluga
