#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane::Beluga
{
/**
    128 colours by their 7-bit index; a click selects, "Confirm" reports the selection and
    ends the modal state of the window around it with 1.
*/
class BelugaColorOptions : public juce::Component
{
public:
    /** dialog may be null: then the nearest dialog window around the content is ended. */
    BelugaColorOptions (juce::DialogWindow* dialog, std::function<void (int)> onColourSelected, int initialIndex);

    /** The colour of a 7-bit index: red in bits 4..6, green in bits 2..3, blue in bits 0..1. */
    static juce::Colour colourForIndex (int index);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::DialogWindow* dialog;
    std::function<void (int)> onColourSelected;
    int selectedIndex;
    juce::TextButton confirmButton { "Confirm" };

private:
    void confirm();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaColorOptions)
};
} // namespace Solvane::Beluga
