#pragma once

#include "ClickToWheelSlider.h"
#include "DeviceControl.h"
#include "DeviceEditor.h"
#include "PlusButton.h"
#include "beluga/lights/Copy.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Solvane::Beluga
{
/** The card editor of a Copy: mode, grid, rate, gate, pinch and flags on the left, and a row of offset
    cards, each an offset grid with its angle, on the right. */
class CopyEditor : public DeviceEditor
{
public:
    explicit CopyEditor (Copy* copyToEdit);
    ~CopyEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    int preferredWidth() const override { return preferredW; }
    int preferredHeight() const override { return preferredH; }

    void insertOffset (int index);
    void removeOffset (int index);
    void rebuild();
    void relayout();

    juce::ComboBox modeBox, gridBox;
    juce::ToggleButton wrapToggle, bilateralToggle, reverseToggle, infiniteToggle;
    ferrocast::widgets::ClickToWheelSlider rateSlider, gateSlider, pinchSlider;
    juce::Label rateLabel, gateLabel, pinchLabel;
    PlusButton addFirstButton, addLastButton;

    Copy* copy;
    juce::OwnedArray<DeviceControl> offsetCards;
    std::vector<bool> collapsedOffsets;
    int preferredW = 200, preferredH = 200;
    int dividerX = 194;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CopyEditor)
};
} // namespace Solvane::Beluga
