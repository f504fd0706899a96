#pragma once

#include "DeviceEditor.h"
#include "beluga/lights/Flip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** The card editor of a Flip: the mirror axis and the bypass toggle. */
class FlipEditor : public DeviceEditor
{
public:
    explicit FlipEditor (Flip* operatorToEdit);

    int preferredWidth() const override { return 160; }
    int preferredHeight() const override { return 56; }

    void resized() override;

    /** The combo box on top, a 6 px gap, then the toggle; shared with the Rotate editor. */
    static void layOut (juce::Rectangle<int> area, juce::Component& box, juce::Component& toggle);

    juce::ComboBox modeBox;
    juce::ToggleButton bypassToggle;

private:
    Flip* flip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlipEditor)
};
} // namespace Solvane::Beluga
