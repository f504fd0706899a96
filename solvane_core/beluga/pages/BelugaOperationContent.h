/*
 * Declares the tool panel's controls together with the callbacks that carry the user's choices
 * outward. Choices leave through the std::function members, while setColour brings in a colour
 * picked from the picture of the device. The page keeps its own copy of tool, effect and colour,
 * updated from these callbacks.
 */
#pragma once

#include "BelugaColourPalette.h"
#include "BelugaPalette.h"
#include "BelugaRGBSliderPicker.h"
#include "ClickToWheelSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Solvane
{
/** The sections of the program-mode tool panel; it keeps the chosen tool, effect and colour and sends nothing. */
class BelugaOperationContent : public juce::Component
{
public:
    BelugaOperationContent();

    void resized() override;

    /** Shows a colour without any callback. */
    void setColour (juce::Colour colour);
    void setTool (BelugaFillTool tool);
    void setEffect (BelugaFillEffect effect);
    void refreshColourControls();

    // An unset std::function throws when called, so these have to be tested before the call.
    std::function<void (BelugaFillTool)> onToolChanged;
    std::function<void (BelugaFillEffect)> onEffectChanged;
    std::function<void (juce::Colour)> onColourChanged;
    std::function<void (int)> onBrightnessChanged;
    std::function<void (const juce::String&, bool)> onScrollingTextPlay;
    std::function<void()> onScrollingTextStop;
    // The page takes this number as 1 or 2 and subtracts 1 to get the slot it stores to.
    std::function<void (int)> onSaveToUser;

    BelugaFillTool selectedTool = BelugaFillTool::Paint;
    BelugaFillEffect selectedEffect = BelugaFillEffect::Static;

    juce::Label toolLabel, effectLabel, colourLabel, brightnessLabel, textLabel, saveLabel;
    // Six entries, as many as BelugaFillTool has values; a further tool needs a larger array.
    juce::TextButton toolButtons[6];
    juce::TextButton effectButtons[3];
    BelugaColourPalette palette;
    BelugaRGBSliderPicker picker;
    juce::Colour selectedColour { juce::Colours::red };
    ferrocast::widgets::ClickToWheelSlider brightness;
    juce::TextEditor scrollingText;
    juce::TextButton playOnceButton { "Play Once" }, playLoopButton { "Play Loop" }, stopButton { "Stop" };
    juce::TextEditor description;
    juce::TextButton saveUser1Button { "Save to USER1" }, saveUser2Button { "Save to USER2" };

private:
    void colourChosen (juce::Colour colour, int paletteIndex);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaOperationContent)
};
} // namespace Solvane
