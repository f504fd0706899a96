/*
 * Edits a LayerFilter through two sliders that read its fields once at construction and write each
 * change straight back through the unchecked pointer, which must stay valid while the editor
 * lives.
 */
#include "LayerFilterEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

LayerFilterEditor::LayerFilterEditor (LayerFilter* operatorToEdit) : filter (operatorToEdit)
{
    initLabel (*this, targetLabel, "Target");
    initLabel (*this, rangeLabel, "Range");
    initSlider (*this, targetSlider, -100.0, 100.0, 1.0, (double) filter->target, 0xFFFFB608, 44,
                [this] (double value) { filter->target = (int) value; });
    // The range may go down to 0 here, and the slider stays enabled whatever the target is.
    initSlider (*this, rangeSlider, 0.0, 200.0, 1.0, (double) filter->range, 0xFF1AA3FF, 44,
                [this] (double value) { filter->range = (int) value; });
}

void LayerFilterEditor::resized()
{
    auto area = getLocalBounds();
    placeRow (area.removeFromTop (24), targetLabel, targetSlider, 48);
    area.removeFromTop (4);
    placeRow (area.removeFromTop (24), rangeLabel, rangeSlider, 48);
}
} // namespace Solvane::Beluga
