#pragma once

#include "BelugaNumberSpinner.h"

namespace Solvane
{
/** What the pad settings panel shows while no pad is selected: the controller's luminance. */
class BelugaPlaceHolderView : public juce::Component
{
public:
    BelugaPlaceHolderView();

    void resized() override;

    std::function<void (int)> onLuminanceChanged;
    juce::Label titleLabel, luminanceLabel;
    BelugaNumberSpinner luminance;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaPlaceHolderView)
};
} // namespace Solvane
