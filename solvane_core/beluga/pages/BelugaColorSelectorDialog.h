#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane::Beluga
{
/** The "Select Color" window around BelugaColorOptions; the close button and Escape report nothing. */
class BelugaColorSelectorDialog : public juce::DialogWindow
{
public:
    BelugaColorSelectorDialog (std::function<void (int)> onColourSelected, int initialIndex);

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaColorSelectorDialog)
};
} // namespace Solvane::Beluga
