#pragma once

#include "DeviceEditor.h"
#include "OffsetGrid.h"
#include "beluga/lights/Move.h"

namespace Solvane::Beluga
{
/** The card editor of a Move: its offset on a grid, a caption, absolute mode, grid shape and wrap. */
class MoveEditor : public DeviceEditor
{
public:
    explicit MoveEditor (Move* operatorToEdit);

    int preferredWidth() const override { return 200; }
    int preferredHeight() const override { return 236; }

    void resized() override;
    void updateLabel();

    OffsetGrid grid;
    juce::Label caption;
    juce::ToggleButton absoluteToggle;
    juce::ComboBox gridBox;
    juce::ToggleButton wrapToggle;

private:
    Move* move;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MoveEditor)
};
} // namespace Solvane::Beluga
